/*
 * Turns input into an orbit in two stages: the handlers move the desired yaw, pitch and distance,
 * and the shown rotation and distance then close a fixed fraction of the gap each frame. OnEnable
 * seeds this state from the camera's pose. LateUpdate runs one of three input modes, then the
 * wheel, and places the camera last, since the position depends on the rotation and distance just
 * worked out.
 */
#include "level/SmoothCameraOrbit.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace furrow {

FURROW_REGISTER(SmoothCameraOrbit)

namespace {

/// Every rate of the orbit is per frame at this step, whatever the frame time.
constexpr float kStep = 0.02f;

// Removes at most one full turn before clamping: with limits -80 and 80, 370 gives 10. `min` must
// not exceed `max`, as std::clamp requires.
float clampAngle(float angle, float min, float max) {
    if (angle < -360) {
        angle += 360;
    }
    if (angle > 360) {
        angle -= 360;
    }
    return std::clamp(angle, min, max);
}

/// Normalised linear interpolation along the shorter arc; `t` is clamped to 0..1.
Quat lerpRotation(Quat from, Quat to, float t) {
    // A quaternion and its negative are the same rotation; a negative dot product means the blend
    // would take the long way round.
    if (glm::dot(from, to) < 0) {
        to = -to;
    }
    return glm::normalize(glm::lerp(from, to, std::clamp(t, 0.0f, 1.0f)));
}

} // namespace

void SmoothCameraOrbit::declare(ClassBuilder<SmoothCameraOrbit>& c) {
    c.fields<&SmoothCameraOrbit::target, &SmoothCameraOrbit::targetOffset, &SmoothCameraOrbit::distance,
             &SmoothCameraOrbit::maxDistance, &SmoothCameraOrbit::minDistance, &SmoothCameraOrbit::xSpeed,
             &SmoothCameraOrbit::ySpeed, &SmoothCameraOrbit::yMinLimit, &SmoothCameraOrbit::yMaxLimit,
             &SmoothCameraOrbit::zoomRate, &SmoothCameraOrbit::panSpeed, &SmoothCameraOrbit::zoomDampening,
             &SmoothCameraOrbit::autoRotate, &SmoothCameraOrbit::xDeg, &SmoothCameraOrbit::yDeg,
             &SmoothCameraOrbit::currentDistance, &SmoothCameraOrbit::desiredDistance,
             &SmoothCameraOrbit::currentRotation, &SmoothCameraOrbit::desiredRotation,
             &SmoothCameraOrbit::rotation, &SmoothCameraOrbit::position, &SmoothCameraOrbit::idleTimer,
             &SmoothCameraOrbit::idleSmooth>();
}

void SmoothCameraOrbit::OnEnable() {
    Init();
}

void SmoothCameraOrbit::Init() {
    Transform& camera = transform();
    if (!target) {
        GameObject* made = engine().CreateGameObject("Cam Target");
        made->transform().setPosition(camera.position() + camera.forward() * distance);
        target = &made->transform();
    }
    currentDistance = desiredDistance = distance;
    rotation = currentRotation = desiredRotation = camera.rotation();
    // The camera's own signed yaw and pitch, so it orbits on from exactly where it points (the angle
    // between axes alone would mirror a camera turned left or tilted up).
    const Vec3 euler = camera.eulerAngles();
    // Pitch must be signed because clampAngle leaves 350 unwrapped and would pin it to 80 instead
    // of reading it as -10.
    xDeg = signedDegrees(euler.y);
    yDeg = signedDegrees(euler.x);
    position = target->position() - (rotation * kForward * currentDistance + targetOffset);
}

void SmoothCameraOrbit::LateUpdate() {
    if (Input::GetMouseButton(2) && Input::GetKey("LeftAlt") && Input::GetKey("LeftControl")) {
        zoomDrag();
    } else if (Input::GetMouseButton(0)) {
        orbitDrag();
    } else {
        idleCircling();
    }
    wheelZoom();
    placeCamera();
}

void SmoothCameraOrbit::zoomDrag() {
    // At the default zoomRate one unit of mouse travel changes the distance by a tenth (0.02 * 40
    // * 0.125), so 5 becomes 4.5; wheelZoom clamps the result in the same frame.
    desiredDistance += Input::GetAxis("Mouse Y") * -kStep * static_cast<float>(zoomRate) * 0.125f *
                       std::abs(desiredDistance);
}

void SmoothCameraOrbit::orbitDrag() {
    xDeg += Input::GetAxis("Mouse X") * xSpeed * kStep;
    yDeg -= Input::GetAxis("Mouse Y") * ySpeed * kStep;
    yDeg = clampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    desiredRotation = quatFromEuler(Vec3{yDeg, xDeg, 0});
    currentRotation = transform().rotation();
    // With zoomDampening 5 this covers a tenth of the remaining arc per frame.
    rotation = lerpRotation(currentRotation, desiredRotation, zoomDampening * kStep);
    transform().setRotation(rotation);
    idleTimer = 0;
    idleSmooth = 0;
}

void SmoothCameraOrbit::idleCircling() {
    // Counts 0.02 per frame, so an autoRotate of 1 is passed after about 50 idle frames.
    idleTimer += kStep;
    if (idleTimer > autoRotate && autoRotate > 0) {
        // The gain feeds on itself: the first step is 0.0001 and later ones grow, up to 1, where
        // the yaw advances 0.2 degrees per frame at xSpeed 200.
        idleSmooth = std::clamp(idleSmooth + (idleSmooth + kStep) * 0.005f, 0.0f, 1.0f);
        xDeg += idleSmooth * xSpeed * 0.001f;
    }
    yDeg = clampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    desiredRotation = quatFromEuler(Vec3{yDeg, xDeg, 0});
    rotation = lerpRotation(transform().rotation(), desiredRotation, 2 * zoomDampening * kStep);
    transform().setRotation(rotation);
}

void SmoothCameraOrbit::wheelZoom() {
    desiredDistance -= Input::GetAxis("Mouse ScrollWheel") * kStep * static_cast<float>(zoomRate) *
                       std::abs(desiredDistance);
    desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    // Eases towards the clamped goal: at dampening 5, a move from 5 to 4 shows 4.9 after the first
    // frame.
    currentDistance =
        glm::mix(currentDistance, desiredDistance, std::clamp(zoomDampening * kStep, 0.0f, 1.0f));
}

void SmoothCameraOrbit::placeCamera() {
    // The target may be gone (destroyed with its level): the camera then holds its place.
    if (Transform* centre = target.get()) {
        // The offset is subtracted with the view direction, so a targetOffset of (0, -1, 0) raises
        // the camera by 1.
        position = centre->position() - (rotation * kForward * currentDistance + targetOffset);
        transform().setPosition(position);
    }
}

} // namespace furrow
