// One physics step over 1,000 colliders: 950 still boxes on a grid and 50 trigger balls on
// kinematic bodies that sweep across it, touching a few boxes each. Reports the step's time and
// its exact pair tests, against the 499,500 an all-pairs test would make.

#include "Figures.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace furrow;

constexpr int kStill = 950;
constexpr int kMoving = 50;
constexpr int kColliders = kStill + kMoving;

struct Scene {
    Engine engine{EngineSettings{50}};
    // Points into objects the engine owns. Entry i is ball i, which move() relies on.
    std::vector<Transform*> movers;
    float phase = 0;

    Scene() {
        for (int i = 0; i < kStill; ++i) {
            GameObject* object = engine.CreateGameObject("Box");
            // Rows of 31 boxes, two units apart: box 40 is in column 9 of row 1, at (18, 0, 2).
            // Box 949 falls in row 30, so the grid spans 0 to 60 both ways.
            object->transform().setPosition(
                {static_cast<float>(i % 31) * 2.0f, 0, static_cast<float>(i / 31) * 2.0f});
            object->AddComponent<BoxCollider>();
        }
        for (int i = 0; i < kMoving; ++i) {
            GameObject* object = engine.CreateGameObject("Sweeper");
            object->AddComponent<Rigidbody>()->isKinematic = true;
            auto* ball = object->AddComponent<SphereCollider>();
            ball->isTrigger = true;
            ball->radius = 0.8f;
            movers.push_back(&object->transform());
        }
    }

    // Advances every ball along its own circle around (30, 30), the middle of the grid. Radii run
    // from 5 to 27.5, so centres stay between 2.5 and 57.5 and never leave the boxes. Ball 13 has
    // radius 12.5 and runs 9.1 radians ahead of ball 0.
    void move() {
        phase += 0.02f;
        for (int i = 0; i < kMoving; ++i) {
            const float angle = phase + static_cast<float>(i) * 0.7f;
            const float radius = 5.0f + static_cast<float>(i % 10) * 2.5f;
            movers[static_cast<std::size_t>(i)]->setPosition(
                {30 + radius * std::cos(angle), 0, 30 + radius * std::sin(angle)});
        }
    }
};

// Built on first use and shared, so the benchmark and the final count in main work on the same
// colliders, and the phase carries on from one to the other.
Scene& scene() {
    static Scene instance;
    return instance;
}

void BM_PhysicsStep(benchmark::State& state) {
    Scene& world = scene();
    PhysicsService& physics = world.engine.service<PhysicsService>();
    for (auto _ : state) {
        // Moving comes before the step, so each step meets new positions; its small cost is part
        // of the time.
        world.move();
        physics.fixedStep();
        benchmark::DoNotOptimize(physics.lastStepStats().pairTests);
    }
}
BENCHMARK(BM_PhysicsStep);

} // namespace

int main(int argc, char** argv) {
    const std::vector<furrow::bench::Figure> figures{
        {"physics-step-1000-colliders", "BM_PhysicsStep", "", "us", ""},
    };
    return furrow::bench::runFigures(argc, argv, figures, [] {
        Scene& world = scene();
        PhysicsService& physics = world.engine.service<PhysicsService>();
        // One more step here gives the counts below something to report even when the benchmark
        // was filtered out.
        world.move();
        physics.fixedStep();
        const PhysicsService::StepStats& stats = physics.lastStepStats();
        // The limit works out as 1000 * 999 / 2 = 499,500.
        furrow::bench::printFigure("physics-step-pair-tests", stats.pairTests, "tests",
                                   "< " + std::to_string(kColliders * (kColliders - 1) / 2));
        furrow::bench::printFigure("physics-step-touching-pairs", stats.touchingPairs, "pairs", "");
    });
}
