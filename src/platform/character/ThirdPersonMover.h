#pragma once
// A third-person walker moved by two named axes of the on-screen controls (a joystick or hold
// buttons set them; scripts set the same axes). Each fixed step it walks `moveSpeed` units per
// second at full deflection in the direction the axes point (a diagonal is no faster than straight
// ahead), turns about the vertical axis to face that direction at `turnSpeed` degrees per second,
// and keeps its feet on the ground.
//
// The axes are read relative to `viewpoint` when one is set (the vertical axis pushes away from
// the camera, the horizontal one to its right, both laid flat); otherwise along the world's +Z
// and +X.
//
// Ground: with a dynamic Rigidbody on its object (or the nearest ancestor) the walker gives the
// body its walking velocity and leaves the vertical part to gravity and the solid colliders it
// stands on, which also stop it at walls. Without a body, or with a kinematic one, it moves the
// transform itself and stands on the highest solid surface found below a point `stepHeight` above
// its feet, within `stepHeight` + `groundProbe`: it steps up and down small ledges and slopes and
// keeps its height where no ground is found. Its feet are its object's (or body's object's) origin.

#include "platform/core/Declare.h"

#include <string>

namespace furrow {

class Rigidbody;

class ThirdPersonMover : public Behaviour {
    FURROW_CLASS(ThirdPersonMover, Behaviour)
    static void declare(ClassBuilder<ThirdPersonMover>& c);

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float moveSpeed = 2;   // units per second at full deflection
    float turnSpeed = 540; // degrees per second; 0 or less faces the motion at once
    /// The camera (or any transform) whose heading the axes are read in; world axes when unset.
    Ref<Transform> viewpoint;
    float stepHeight = 0.3f;  // a ledge up to this high is stepped onto
    float groundProbe = 0.5f; // how far below the feet the ground is still followed down
    /// A float parameter of the Animator on the walker's object that receives `speed` each step;
    /// empty for none.
    std::string speedParameter;

    /// Walking speed of the last fixed step, units per second.
    float speed = 0;
    /// Whether the last fixed step found solid ground under the feet.
    bool isGrounded = false;

    /// The body the walker drives: on its object or the nearest ancestor; or null.
    [[nodiscard]] Rigidbody* rigidbody() const noexcept;

    void FixedUpdate() override;
    void OnDisable() override;

private:
    /// The walking direction asked for by the axes, laid flat; its length is 0..1.
    [[nodiscard]] Vec3 wantedDirection() const;
    /// Turns `walker` towards `direction` by at most this step's share of `turnSpeed`.
    void face(Transform& walker, Vec3 direction, float dt) const;
    /// The height of the highest solid surface under `feet` that the walker may stand on.
    [[nodiscard]] bool groundUnder(Vec3 feet, const Transform& walker, float& height) const;
    void publishSpeed();

    bool reportedMissingAnimator_ = false;
};

} // namespace furrow
