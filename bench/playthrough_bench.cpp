// The whole playthrough as `furrow play --autopilot --fresh` plays it, in process: simulated seconds
// over wall seconds, and the 99th percentile of the frame times of the busiest level.
#include "Figures.h"
#include "NewApplicationRun.h"

#include "Autopilot.h"
#include "DataDirectory.h"
#include "PromotionFeeds.h"

#include "level/GameManager.h"
#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "shell/Preferences.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace furrow {
namespace {

using WallClock = std::chrono::steady_clock;

/// Wall time between one frame's updates and the next, filed under the level being played (0 for
/// the splash, menus and loading screens). It survives scene loads, as the game's keep-alive
/// objects do.
class PlaythroughFrameTimer final : public Behaviour {
    FURROW_CLASS(PlaythroughFrameTimer, Behaviour)
    static void declare(ClassBuilder<PlaythroughFrameTimer>&) {}

    // Ordered by level, which play() relies on when two levels tie.
    std::map<int, std::vector<double>> microsecondsByLevel;

    void Update() override {
        const WallClock::time_point now = WallClock::now();
        // The first update has no earlier one to measure from, so it only stores the time.
        if (last_) {
            const double us = std::chrono::duration<double, std::micro>(now - *last_).count();
            // The level is read when the interval ends, so the frame that crosses into a level
            // counts for that level.
            microsecondsByLevel[GameManager::instance != nullptr ? GameManager::instance->levelNum : 0]
                .push_back(us);
        }
        last_ = now;
    }

private:
    std::optional<WallClock::time_point> last_;
};
FURROW_REGISTER(PlaythroughFrameTimer)

struct Playthrough {
    double simulatedSeconds = 0;
    double wallSeconds = 0;
    int busiestLevel = 0;
    double busiestP99 = 0;
    bool ok = false;
};

// Takes a copy because it sorts. 200 values give index 198, the second largest; up to 100 values
// give the largest, and none give 0.
double percentile99(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

Playthrough play() {
    bench::startAsANewApplicationRun();
    Playthrough result;
    std::vector<Scenario> scripts;
    if (!readAutopilotScripts("data/scripts", scripts)) {
        return result;
    }
    Preferences::Scope progress;
    Engine engine(EngineSettings{60, 12345});
    // As `furrow play` does: the promotion feeds from a loopback server of the run's own (the menu
    // waits for its promotion icon).
    if (!setUpPromotionServer(engine, "")) {
        return result;
    }
    std::vector<std::string> problems;
    const WallClock::time_point start = WallClock::now();
    if (!engine.service<SceneManager>().loadNow(*engine.service<SceneManager>().buildList().nameAt(0),
                                                problems)) {
        return result;
    }
    GameObject* timerObject = engine.CreateGameObject("PlaythroughFrameTimer");
    engine.DontDestroyOnLoad(*timerObject);
    auto* timer = timerObject->AddComponent<PlaythroughFrameTimer>();
    result.ok = runAutopilot(engine, scripts) == 0;
    result.wallSeconds = std::chrono::duration<double>(WallClock::now() - start).count();
    result.simulatedSeconds = ticksToSeconds(engine.clock().unscaledTicks());
    for (const auto& [level, frames] : timer->microsecondsByLevel) {
        const double p99 = percentile99(frames);
        if (level > 0 && p99 > result.busiestP99) {
            result.busiestLevel = level;
            result.busiestP99 = p99;
        }
    }
    return result;
}

// Carries the result from the benchmark to the figures that main prints.
Playthrough last;

void BM_Playthrough(benchmark::State& state) {
    for (auto _ : state) {
        last = play();
        if (!last.ok) {
            state.SkipWithError("the autopilot did not finish the playthrough");
        }
    }
}
// A single iteration, because the library would otherwise repeat a whole playthrough to fill its
// minimum time.
BENCHMARK(BM_Playthrough)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace furrow

int main(int argc, char** argv) {
    if (!furrow::bench::enterDataDirectory(argv[0])) {
        return 2;
    }
    furrow::setDataDirectory("data"); // the working directory is the one holding the data now
    return furrow::bench::runFigures(argc, argv, {}, [] {
        using furrow::last;
        furrow::bench::printFigure("playthrough-speedup", last.simulatedSeconds / last.wallSeconds, "ratio",
                                   ">= 1000");
        furrow::bench::printFigure("playthrough-frame-p99", last.busiestP99, "us", "");
        std::printf("(the busiest frames are level %d's; %.1f simulated seconds in %.3f wall seconds)\n",
                    last.busiestLevel, last.simulatedSeconds, last.wallSeconds);
    });
}
