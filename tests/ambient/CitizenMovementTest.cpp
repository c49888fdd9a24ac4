// The patrolling bystander: its leg timing, the turn at each end, one chain of legs however it is
// switched off and on, and a bounded number of live tweens over an hour of play.

#include "ambient/CitizenMovement.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"
#include "support/VecAsserts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace furrow::testing {
namespace {

class CitizenMovementTest : public ::testing::Test {
protected:
    /// A walker with leg offset `b` (5 s legs), enabled now, at frame time 0.
    CitizenMovement* walker(Vec3 b, Transform* parent = nullptr) {
        GameObject* object = engine.CreateGameObject("Walker", parent);
        object->SetActive(false);
        CitizenMovement* movement = object->AddComponent<CitizenMovement>();
        movement->b = b;
        object->SetActive(true);
        return movement;
    }

    /// Runs to `seconds` of game time since the start (frame starts at 1/60 s steps).
    void runTo(double seconds) {
        while (engine.clock().time() + 1e-9 < seconds) {
            engine.runFrame();
        }
    }
    int liveTweens() { return engine.service<TweenService>().activeCount(); }

    Engine engine;
};

TEST_F(CitizenMovementTest, WaitsHalfASecondWalksTheLegTurnsAndWalksBackTwoSecondsLater) {
    CitizenMovement* movement = walker({4, 0, 0});
    Transform& t = movement->transform();
    runTo(0.5);
    expectNear(t.localPosition(), {0, 0, 0});
    runTo(3.0);
    expectNear(t.localPosition(), {2, 0, 0}, 0.02f); // half way: the legs are linear
    runTo(5.6);
    expectNear(t.localPosition(), {4, 0, 0});
    EXPECT_GT(t.eulerAngles().y, 0) << "turning";
    runTo(6.6);
    EXPECT_NEAR(t.eulerAngles().y, 180, 1e-2) << "half a turn in a second";
    runTo(7.5);
    expectNear(t.localPosition(), {4, 0, 0}); // still waiting at 7.5 s
    expectNear(movement->a, {0, 0, 0});
    runTo(10.0 + 1.0 / 60);
    expectNear(t.localPosition(), {2, 0, 0}, 0.05f); // the return leg started at 7.5 s
    expectNear(movement->a, {4, 0, 0});              // each leg records where it starts
    runTo(13.6);
    expectNear(t.localPosition(), {0, 0, 0});
    runTo(14.6);
    EXPECT_NEAR(t.eulerAngles().y, 0, 1e-2) << "and turned back";
}

TEST_F(CitizenMovementTest, AWalkerWithoutAnOffsetStillWaitsTurnsAndRunsItsLegsInPlace) {
    CitizenMovement* movement = walker({0, 0, 0});
    Transform& t = movement->transform();
    runTo(6.6);
    EXPECT_NEAR(t.eulerAngles().y, 180, 1e-2);
    runTo(12.4);
    EXPECT_NEAR(t.eulerAngles().y, 180, 1e-2) << "the second leg (7.5 s to 12.5 s) has not ended yet";
    runTo(13.6);
    EXPECT_NEAR(t.eulerAngles().y, 0, 1e-2) << "legs every deltaTime + 2 s";
    expectNear(t.localPosition(), {0, 0, 0});
}

TEST_F(CitizenMovementTest, UnderAPlacedParentItPatrolsWhereItWasPut) {
    GameObject* root = engine.CreateGameObject("Street");
    root->transform().setPosition({100, 0, 50});
    CitizenMovement* movement = walker({0, 0, 4}, &root->transform());
    runTo(5.6);
    expectNear(movement->transform().position(), {100, 0, 54});
}

TEST_F(CitizenMovementTest, SwitchedOffDuringTheWaitAndOnAgainItRunsOneFreshChain) {
    CitizenMovement* movement = walker({4, 0, 0});
    Transform& t = movement->transform();
    runTo(6.0); // the leg ended at 5.5; the return leg is due at 7.5
    movement->setEnabled(false);
    EXPECT_EQ(liveTweens(), 0) << "switching off stops the turn";
    movement->setEnabled(true);
    // A fresh forward leg from where it stands, 0.5 s later: 6.5 s to 11.5 s, ending at 8.
    runTo(9.0);
    expectNear(t.localPosition(), {6, 0, 0}, 0.02f); // the stale return leg did not start at 7.5 s
    runTo(12.2);
    expectNear(t.localPosition(), {8, 0, 0});
    EXPECT_LE(liveTweens(), 1) << "only the turn";
    runTo(13.5);
    EXPECT_EQ(liveTweens(), 0);
    runTo(16.0);
    expectNear(t.localPosition(), {6, 0, 0}, 0.02f); // one return leg, from 13.5 s
}

TEST_F(CitizenMovementTest, SwitchedOffForGoodTheLegAlreadyScheduledStillRuns) {
    CitizenMovement* movement = walker({4, 0, 0});
    runTo(6.0);
    movement->setEnabled(false);
    runTo(12.6);
    expectNear(movement->transform().localPosition(), {0, 0, 0});
}

TEST_F(CitizenMovementTest, AfterAnHourItStillRunsOneLegAtATime) {
    CitizenMovement* movement = walker({4, 0, 0});
    Transform& t = movement->transform();
    int mostTweens = 0;
    // Leg k runs from 0.5 + 7k to 5.5 + 7k; leg 513 (a return leg) ends at 3596.5 s.
    while (engine.clock().time() < 3598.0) {
        engine.runFrame();
        mostTweens = std::max(mostTweens, liveTweens());
    }
    EXPECT_LE(mostTweens, 4) << "three axes of one leg, or a turn";
    expectNear(t.localPosition(), {0, 0, 0});
    EXPECT_NEAR(t.eulerAngles().y, 0, 1e-2);
    runTo(3598.5 + 2.5 + 1.0 / 60);
    expectNear(t.localPosition(), {2, 0, 0}, 0.05f); // leg 514 started on time
}

} // namespace
} // namespace furrow::testing
