#pragma once
// A free-orbit camera around a target: a finger (or the mouse) dragging across the screen turns it,
// the wheel (or a zoom drag with Left Alt and Left Control held on the middle button) moves it nearer
// or farther, and left alone for `autoRotate` seconds it starts circling by itself, speeding up
// smoothly. It sits on the camera's object and moves it after every frame's updates. All rates use a
// fixed 0.02 per frame, so the camera turns by frames, not by frame time.

#include "platform/core/Declare.h"

namespace furrow {

class SmoothCameraOrbit final : public Behaviour {
    FURROW_CLASS(SmoothCameraOrbit, Behaviour)
    static void declare(ClassBuilder<SmoothCameraOrbit>& c);

    /// The point to orbit; an object "Cam Target" in front of the camera is made when none is set.
    Ref<Transform> target;
    Vec3 targetOffset{0, 0, 0};
    float distance = 5;
    float maxDistance = 20;
    float minDistance = 0.6f;
    float xSpeed = 200;
    float ySpeed = 200;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomRate = 40;
    float panSpeed = 0.3f; // kept for the scenes that set it; the camera does not pan
    float zoomDampening = 5;
    /// Seconds without a drag before the camera circles by itself; 0 or less never.
    float autoRotate = 1;

    // The orbit as it stands: yaw and pitch in degrees, distances, rotations and the position.
    float xDeg = 0;
    float yDeg = 0;
    float currentDistance = 0;
    float desiredDistance = 0;
    Quat currentRotation{1, 0, 0, 0};
    Quat desiredRotation{1, 0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 position{0, 0, 0};
    float idleTimer = 0;
    float idleSmooth = 0;

    /// Re-reads the camera's pose each time the camera is enabled, so it orbits on from there.
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Init();
    void zoomDrag();
    void orbitDrag();
    void idleCircling();
    void wheelZoom();
    void placeCamera();
};

} // namespace furrow
