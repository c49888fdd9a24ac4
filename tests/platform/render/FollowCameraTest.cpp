/*
 * Checks where a following camera stands and looks as its target moves and turns. The fixture puts
 * a Camera and a FollowCamera on one object and points them at a car; each test moves the car,
 * runs frames and compares the camera's position, heading or view.
 */
#include "platform/render/FollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

#include "support/VecAsserts.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

using testing::expectNear;

class FollowCameraTest : public ::testing::Test {
protected:
    FollowCameraTest() {
        target = engine.CreateGameObject("Car");
        GameObject* lens = engine.CreateGameObject("Lens");
        camera = lens->AddComponent<Camera>();
        follow = lens->AddComponent<FollowCamera>();
        follow->target = &target->transform();
        follow->distance = 10;
        follow->height = 5;
        follow->lookHeight = 1;
    }

    /// Whether the camera sees the target: in front of it and within the screen.
    [[nodiscard]] bool seesTarget() const {
        // A positive z means in front of the camera; the limits are those of a 1280 by 720 screen.
        const Vec3 screen = camera->WorldToScreenPoint(target->transform().position());
        return screen.z > 0 && screen.x >= 0 && screen.x <= 1280 && screen.y >= 0 && screen.y <= 720;
    }

    Engine engine;
    GameObject* target = nullptr;
    Camera* camera = nullptr;
    FollowCamera* follow = nullptr;
};

TEST_F(FollowCameraTest, TheFirstFrameAlreadyStandsBehindTheTargetAndLooksAtIt) {
    target->transform().setPosition({30, 0, 40});
    target->transform().setEulerAngles({0, 90, 0}); // heading along +X
    engine.runFrame();
    // 10 behind along -X, 5 up; looking down at the point 1 above the target.
    expectNear(camera->transform().position(), {20, 5, 40});
    // The look point, lookHeight 1 above the car, must land in the middle of the screen.
    const Vec3 centre = camera->WorldToScreenPoint({30, 1, 40});
    EXPECT_NEAR(centre.x, 640, 1e-2);
    EXPECT_NEAR(centre.y, 360, 1e-2);
    EXPECT_TRUE(seesTarget());
}

TEST_F(FollowCameraTest, AChaseViewSwingsBehindTheTurnedTargetAtItsTurnSpeed) {
    follow->turnSpeed = 90;
    engine.runFrame();
    EXPECT_FLOAT_EQ(follow->heading, 0);
    target->transform().setEulerAngles({0, 270, 0}); // turned to face -X: the short way is -90
    // Half a second at 90 degrees a second covers 45 of the 90 degrees. The following second could
    // cover 90 more but must stop after 45.
    engine.runSeconds(0.5);
    EXPECT_NEAR(follow->heading, -45, 1e-3) << "90 degrees a second";
    EXPECT_TRUE(seesTarget());
    engine.runSeconds(1);
    EXPECT_NEAR(follow->heading, -90, 1e-3) << "and no further";
    expectNear(camera->transform().position(), {10, 5, 0});
}

TEST_F(FollowCameraTest, AFixedViewKeepsItsHeadingWhereverTheTargetTurnsAndGoes) {
    follow->turnWithTarget = false;
    follow->heading = 0;
    for (const Vec3 at : {Vec3{0, 0, 0}, Vec3{-20, 0, 5}, Vec3{4, 0, 60}}) {
        target->transform().setPosition(at);
        // Yaws of 0, -140 and 28 degrees: the camera must keep its offset of 5 up and 10 back
        // along z for each.
        target->transform().setEulerAngles({0, at.x * 7, 0});
        engine.runFrame();
        expectNear(camera->transform().position(), at + Vec3{0, 5, -10});
        EXPECT_TRUE(seesTarget());
    }
}

} // namespace
} // namespace furrow
