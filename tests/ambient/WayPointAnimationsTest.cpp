// A waypoint walker that stops at a waypoint while a second character reacts, then walks on.

#include "ambient/WayPointAnimations.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/path/WaypointFollower.h"
#include "platform/path/WaypointPath.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

// The constructor builds what the tests share, a straight path of three points 4 units apart and
// the reacting friend. The walker is added by each test, since its stopping waypoint differs.
class WayPointAnimationsTest : public ::testing::Test, protected EngineFixture {
protected:
    WayPointAnimationsTest() {
        GameObject* path = engine.CreateGameObject("Path");
        // The object is off while its component is filled in, so the path becomes active with its
        // points already there. The walker below is built the same way.
        path->SetActive(false);
        path->AddComponent<WaypointPath>()->points = {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}};
        path->SetActive(true);
        friendAnimator = engine.CreateGameObject("Friend")->AddComponent<Animator>();
    }

    /// A walker that stops at `stopAt`; its follower comes before its reaction on the object, so
    /// the follower starts (and may report waypoint 0) first.
    void walker(int stopAt) {
        GameObject* object = engine.CreateGameObject("Stroller");
        object->SetActive(false);
        follower = object->AddComponent<WaypointFollower>();
        follower->pathName = "Path";
        follower->speed = 2;
        // The event ties follower and reaction together: on reaching the waypoint the follower
        // sends "OnStop", which the reaction on the same object answers.
        WaypointEvent stop;
        stop.waypoint = stopAt;
        stop.message = "OnStop";
        follower->events.push_back(stop);
        ownAnimator = object->AddComponent<Animator>();
        reaction = object->AddComponent<WayPointAnimations>();
        reaction->otherAnim = friendAnimator;
        reaction->otherAnimparameter = "Wave";
        reaction->invokeTime = 3;
        reaction->splineSpeed = 2;
        object->SetActive(true);
    }

    void runTo(double seconds) {
        // The small tolerance accepts a clock that rounding has left a hair short of the target;
        // without it an extra frame could run. A time already past runs no frame.
        while (engine.clock().time() + 1e-9 < seconds) {
            engine.runFrame();
        }
    }

    Animator* friendAnimator = nullptr;
    Animator* ownAnimator = nullptr;
    WaypointFollower* follower = nullptr;
    WayPointAnimations* reaction = nullptr;
};

TEST_F(WayPointAnimationsTest, StopsForItsWaitWhileTheOtherReactsThenWalksOn) {
    walker(1);
    runTo(1.9);
    EXPECT_FALSE(friendAnimator->GetBool("Wave"));
    // The whole walk follows from these numbers: 4 units at speed 2 end at 2 s, the wait of 3 s
    // ends at 5 s, and the last 4 units end at 7 s. The checks sit 0.1 s to either side of the
    // changes.
    runTo(2.1); // waypoint 1 is 4 units away at 2 units a second
    EXPECT_EQ(follower->speed, 0);
    EXPECT_TRUE(friendAnimator->GetBool("Wave"));
    EXPECT_EQ(ownAnimator->GetInteger("CitizenAnim"), 7) << "the stop shows the walking code too";
    // Taken after the stop and compared exactly later, because a held walker must not creep at
    // all.
    const float x = follower->transform().position().x;
    runTo(4.9);
    EXPECT_EQ(follower->transform().position().x, x) << "held for invokeTime";
    runTo(5.1);
    EXPECT_EQ(follower->speed, 2);
    EXPECT_FALSE(friendAnimator->GetBool("Wave"));
    runTo(7.1);
    EXPECT_NEAR(follower->transform().position().x, 8, 1e-3);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(WayPointAnimationsTest, AStopAtTheFirstWaypointIsHeardThoughTheFollowerStartsFirst) {
    walker(0);
    engine.runFrame(); // the follower's Start puts it on waypoint 0, which reports the stop
    EXPECT_EQ(follower->currentPoint(), 0);
    // The stop has taken hold within this same first frame, so the reaction must be able to find
    // its follower before its own Start has had a turn.
    EXPECT_EQ(follower->speed, 0);
    EXPECT_TRUE(friendAnimator->GetBool("Wave"));
    EXPECT_TRUE(log.lines().empty()) << "no missing follower";
}

TEST_F(WayPointAnimationsTest, AnimationMomentsSetTheOtherCharactersBool) {
    // No frame runs in this test, so the walker never reaches waypoint 2 and the changes of "Wave"
    // come from the direct calls alone.
    walker(2);
    reaction->OnAnimationTrue();
    EXPECT_TRUE(friendAnimator->GetBool("Wave"));
    reaction->OnAnimationFalse();
    EXPECT_FALSE(friendAnimator->GetBool("Wave"));
    reaction->otherAnim = nullptr;
    reaction->OnAnimationTrue();
    // With no animator to set, the call leaves one log line naming the field and the object.
    EXPECT_EQ(log.count("WayPointAnimations on 'Stroller': otherAnim is not set"), 1u);
}

} // namespace
} // namespace furrow::testing
