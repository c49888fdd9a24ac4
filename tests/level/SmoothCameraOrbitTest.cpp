/*
 * Drives the orbit camera with simulated mouse axes, buttons and keys, and checks the yaw, pitch
 * and distance it keeps. Input set once stays held while frames run, so one press followed by
 * runFrames acts as a long drag. The expected numbers start from the pose the fixture leaves:
 * distance 5 and yaw 0.
 */
#include "level/SmoothCameraOrbit.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/InputService.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

/// A camera 5 units in front of a target, with the orbit on it.
struct SmoothCameraOrbitTest : ::testing::Test {
    Engine engine;
    InputService& input = engine.service<InputService>();
    GameObject* camera = engine.CreateGameObject("Camera");
    SmoothCameraOrbit* orbit = nullptr;

    SmoothCameraOrbitTest() {
        GameObject* target = engine.CreateGameObject("Target");
        target->transform().setPosition({0, 0, 5});
        orbit = camera->AddComponent<SmoothCameraOrbit>();
        orbit->target = &target->transform();
        orbit->OnEnable(); // re-read with the target set, as a scene sets it before waking
        engine.runFrame();
    }
};

TEST_F(SmoothCameraOrbitTest, ZoomDragNeedsTheMiddleButtonWithBothKeysAndStopsAtTheLimits) {
    input.SetAxis("Mouse Y", -1);
    input.pressMouseButton(2);
    input.pressKey("LeftAlt");
    engine.runFrames(5);
    EXPECT_FLOAT_EQ(orbit->desiredDistance, 5) << "Left Control is not held";

    input.pressKey("LeftControl");
    engine.runFrame();
    // 5 + 1 x 0.02 x 40 x 0.125 x 5 after one frame.
    EXPECT_FLOAT_EQ(orbit->desiredDistance, 5.5f);
    // The same drag held for 120 frames runs into the upper limit, and the distance stays there.
    engine.runFrames(120);
    EXPECT_FLOAT_EQ(orbit->desiredDistance, orbit->maxDistance);
    EXPECT_FLOAT_EQ(orbit->xDeg, 0) << "a zoom drag does not turn the camera";

    input.SetAxis("Mouse Y", 1);
    engine.runFrames(200);
    EXPECT_FLOAT_EQ(orbit->desiredDistance, orbit->minDistance);
}

TEST_F(SmoothCameraOrbitTest, ReEnablingStartsFromTheCameraOwnSignedYawAndPitch) {
    camera->transform().setEulerAngles({-20, -45, 0});
    // Switching off and on makes the orbit read the pose just set. Its angles must come back
    // signed, -45 and -20.
    orbit->setEnabled(false);
    orbit->setEnabled(true);
    EXPECT_NEAR(orbit->xDeg, -45, 1e-3);
    EXPECT_NEAR(orbit->yDeg, -20, 1e-3);
    engine.runFrames(30);
    EXPECT_NEAR(orbit->xDeg, -45, 1e-3) << "idle for less than autoRotate";
    const Vec3 euler = camera->transform().eulerAngles();
    // The transform reports angles from 0 to 360: -45 + 360 = 315, and -20 + 360 = 340 for the
    // pitch.
    EXPECT_NEAR(euler.y, 315, 1e-2) << "the camera is not snapped to a mirrored pose";
    EXPECT_NEAR(euler.x, 340, 1e-2);
}

TEST_F(SmoothCameraOrbitTest, NeverCirclesWithAutoRotateZero) {
    orbit->autoRotate = 0;
    engine.runFrames(2000);
    EXPECT_FLOAT_EQ(orbit->xDeg, 0);
    EXPECT_FLOAT_EQ(orbit->idleSmooth, 0);
}

TEST_F(SmoothCameraOrbitTest, KeepsTheCameraOnTheOrbitAroundTheTarget) {
    input.SetAxis("Mouse X", 1);
    input.pressMouseButton(0);
    engine.runFrames(200);
    // Turning may move the camera anywhere around the target at z 5, but the length of this offset
    // must stay 5.
    const Vec3 fromTarget = camera->transform().position() - Vec3{0, 0, 5};
    EXPECT_NEAR(glm::length(fromTarget), 5, 1e-3);
}

} // namespace
} // namespace furrow
