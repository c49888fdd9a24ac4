#pragma once
// A perspective camera at its object's pose, looking along its forward axis (+Z). Screen points are
// in pixels of the engine's Screen (the one the UI lays out on) from the bottom-left corner; a
// screen point's z is the distance in front of the camera, along its forward axis. Nothing is
// drawn.

#include "platform/core/Component.h"
#include "platform/core/Declare.h"
#include "platform/core/Ray.h"

namespace furrow {

class Camera final : public Behaviour {
    FURROW_CLASS(Camera, Behaviour)
    static void declare(ClassBuilder<Camera>& c);

    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    /// The screen's size, in pixels.
    [[nodiscard]] int pixelWidth() const noexcept;
    [[nodiscard]] int pixelHeight() const noexcept;

    /// The first enabled camera on an active object tagged "MainCamera" of the current engine.
    [[nodiscard]] static Camera* main();

    [[nodiscard]] float aspect() const noexcept;
    /// The ray from the near-plane point under `screen` (x, y in pixels) away from the camera.
    [[nodiscard]] Ray ScreenPointToRay(Vec3 screen) const noexcept;
    /// The world point under `screen` (x, y in pixels) at `screen.z` in front of the camera.
    [[nodiscard]] Vec3 ScreenToWorldPoint(Vec3 screen) const noexcept;
    /// Pixels of `world` and, as z, its distance in front of the camera (negative behind it).
    [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const noexcept;

private:
    /// The camera-space direction through the screen point, with a z of 1.
    [[nodiscard]] Vec3 viewDirection(float x, float y) const noexcept;
};

} // namespace furrow
