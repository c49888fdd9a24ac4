/*
 * Checks which camera counts as the main one and how screen points, world points and rays map onto
 * each other. The screen comes from the engine's Screen service, 1280 x 720 unless a test resizes
 * it. Screen points have their origin at the bottom left, and their z is the depth along the
 * camera's forward axis.
 */
#include "platform/render/Camera.h"
#include "platform/app/Screen.h"
#include "platform/core/Engine.h"

#include "support/VecAsserts.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

using testing::expectNear;

class Cameras : public ::testing::Test {
protected:
    Engine engine;
    // Makes an object with a camera on it; the tag is set before the component is added.
    Camera* camera(const std::string& name, bool mainTag) {
        GameObject* object = engine.CreateGameObject(name);
        if (mainTag) {
            object->setTag(std::string(kMainCameraTag));
        }
        return object->AddComponent<Camera>();
    }
};

TEST_F(Cameras, MainIsTheActiveEnabledCameraTaggedMainCamera) {
    camera("Side", false);
    Camera* first = camera("First", true);
    Camera* second = camera("Second", true);
    // The untagged camera was made first and is passed over; of two tagged ones the earlier wins.
    // Once both are out of use the result is null, not the side camera.
    EXPECT_EQ(Camera::main(), first);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    second->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(Cameras, ScreenCentreLooksAlongForwardFromTheNearPlane) {
    Camera* cam = camera("Cam", true);
    cam->transform().setPosition({1, 2, 3});
    cam->transform().setEulerAngles({0, 90, 0});          // looking along +X
    const Ray ray = cam->ScreenPointToRay({640, 360, 0}); // the centre of 1280 x 720
    expectNear(ray.direction, {1, 0, 0});
    // The ray starts on the near plane, not at the camera, so its origin is shifted along +X.
    expectNear(ray.origin, {1 + cam->nearClipPlane, 2, 3});
}

TEST_F(Cameras, ScreenEdgesFollowTheFieldOfViewAndAspect) {
    Camera* cam = camera("Cam", true);
    cam->fieldOfView = 90; // half height at distance d is d
    engine.service<Screen>().setSize(200, 100);
    // At depth 5 the half height is 5 * tan(45°) = 5, and an aspect of 200 / 100 = 2 makes the
    // half width 10.
    expectNear(cam->ScreenToWorldPoint({100, 100, 5}), {0, 5, 5});  // top middle
    expectNear(cam->ScreenToWorldPoint({0, 0, 5}), {-10, -5, 5});   // bottom left, aspect 2
    expectNear(cam->WorldToScreenPoint({10, 5, 5}), {200, 100, 5}); // top right
}

TEST_F(Cameras, WorldAndScreenPointsRoundTrip) {
    Camera* cam = camera("Cam", true);
    cam->transform().setPosition({-4, 7, 2});
    cam->transform().setEulerAngles({30, 200, 10});
    // The last point has y = 777, above the 720 pixels of the screen: conversion must not clamp.
    // The tolerance is in pixels.
    for (const Vec3 screen : {Vec3(0, 0, 1), Vec3(1280, 720, 50), Vec3(333, 777, 12.5f)}) {
        expectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen)), screen, 2e-2f);
    }
    const Vec3 world{3, 1, 9};
    const Vec3 screen = cam->WorldToScreenPoint(world);
    const Ray ray = cam->ScreenPointToRay(screen);
    // The ray through a point's screen position passes through the point.
    const float along = glm::dot(world - ray.origin, ray.direction);
    expectNear(ray.GetPoint(along), world, 1e-2f);
}

} // namespace
} // namespace furrow
