// Tweens: one frame of 10,000 running position tweens against the plain loop that does the same
// interpolation (the limit) and against the same tweens in tweeny; allocations of created and
// finished tweens once the service is warm.
#include "Allocations.h"
#include "Figures.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

#include <tweeny/tweeny.h>

#include <vector>

namespace furrow::bench {

namespace {

constexpr int kCount = 10000;
// Long enough that no tween ends while it is measured.
constexpr float kSeconds = 10000;

/// 10,000 objects spread along the x axis, each to be moved up.
struct Field {
    Engine engine;
    std::vector<Transform*> transforms;
    Field() {
        transforms.reserve(kCount);
        for (int i = 0; i < kCount; ++i) {
            Transform& t = engine.CreateGameObject("o")->transform();
            t.setLocalPosition({static_cast<float>(i), 0, 0});
            transforms.push_back(&t);
        }
    }
    static Vec3 goal(int i) { return {static_cast<float>(i), 10, 5}; }
    /// One frame of the clock, without the rest of the frame.
    void nextFrame() {
        engine.clock().endFrame();
        engine.clock().beginFrame();
    }
};

void tweenStep(benchmark::State& state) {
    Field field;
    TweenService& tweens = field.engine.service<TweenService>();
    for (int i = 0; i < kCount; ++i) {
        tweens.moveTo(*field.transforms[i], Field::goal(i), kSeconds);
    }
    field.nextFrame();
    tweens.afterRoutines();
    for (auto _ : state) {
        field.nextFrame();
        tweens.afterRoutines();
    }
    state.counters["items"] = kCount;
}
BENCHMARK(tweenStep);

/// The limit: the same OutQuad interpolation, kept in integer ticks like the service, in a plain loop.
void plainLoop(benchmark::State& state) {
    Field field;
    struct Move {
        Transform* transform;
        Vec3 from;
        Vec3 to;
        Ticks elapsed;
        Ticks duration;
    };
    std::vector<Move> moves;
    moves.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        moves.push_back({field.transforms[i], field.transforms[i]->position(), Field::goal(i), 0,
                         secondsToTicks(kSeconds)});
    }
    const Ticks frame = field.engine.clock().frameTicks();
    for (auto _ : state) {
        for (Move& move : moves) {
            move.elapsed += frame;
            const float t =
                static_cast<float>(static_cast<double>(move.elapsed) / static_cast<double>(move.duration));
            const float share = t * (2 - t);
            move.transform->setPosition(move.from + (move.to - move.from) * share);
        }
        benchmark::ClobberMemory();
    }
    state.counters["items"] = kCount;
}
BENCHMARK(plainLoop);

void tweenyStep(benchmark::State& state) {
    Field field;
    using Move = tweeny::tween<float, float, float>;
    std::vector<Move> moves;
    moves.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        const Vec3 from = field.transforms[i]->position();
        const Vec3 to = Field::goal(i);
        moves.push_back(tweeny::from(from.x, from.y, from.z)
                            .to(to.x, to.y, to.z)
                            .during(static_cast<std::uint32_t>(kSeconds * 1000))
                            .via(tweeny::easing::quadraticOut));
    }
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            const auto& value = moves[i].step(16u);
            field.transforms[i]->setPosition({value[0], value[1], value[2]});
        }
        benchmark::ClobberMemory();
    }
    state.counters["items"] = kCount;
}
BENCHMARK(tweenyStep);

/// Allocations while 1,000 tweens (with a completion callback and a delay) are made and finish, after
/// one such round has warmed the service.
long createFinishAllocations() {
    Field field;
    TweenService& tweens = field.engine.service<TweenService>();
    int completed = 0;
    auto round = [&] {
        for (int i = 0; i < 1000; ++i) {
            tweens.moveTo(*field.transforms[i], Field::goal(i), 0.05f)
                .setDelay(0.02f)
                .setEase(Ease::InOutSine)
                .onComplete([&completed] { ++completed; });
        }
        for (int frame = 0; frame < 6; ++frame) {
            field.nextFrame();
            tweens.afterRoutines();
        }
    };
    round();
    const long before = allocationCount();
    round();
    const long after = allocationCount();
    return completed == 2000 ? after - before : -1;
}

} // namespace

} // namespace furrow::bench

int main(int argc, char** argv) {
    using furrow::bench::Figure;
    return furrow::bench::runFigures(
        argc, argv,
        {
            Figure{"tween-step-vs-plain-loop", "tweenStep", "plainLoop", "ratio", "<= 2"},
            Figure{"tween-step-vs-tweeny", "tweenStep", "tweenyStep", "ratio", "<= 0.33"},
            Figure{"tween-step-per-tween", "tweenStep", "", "ns", ""},
        },
        [] {
            furrow::bench::printFigure("tween-create-finish-allocations",
                                       static_cast<double>(furrow::bench::createFinishAllocations()), "count",
                                       "== 0");
        });
}
