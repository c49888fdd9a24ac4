/*
 * Walks a character from two input axes, once each fixed step. The axes become a flat direction,
 * the walker turns towards it, and then either a dynamic body receives the horizontal velocity or
 * the transform is moved directly and set on the ground that a downward ray finds. Both ways
 * record the speed and whether there is ground, and the speed is passed to an Animator when a
 * parameter is named. Disabling ends the horizontal motion and publishes a speed of zero.
 */
#include "platform/character/ThirdPersonMover.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace furrow {

FURROW_REGISTER(ThirdPersonMover)

namespace {

/// `v` without its vertical part, scaled to unit length; zero when it has no horizontal part.
Vec3 flatDirection(Vec3 v) noexcept {
    const Vec3 flat{v.x, 0, v.z};
    const float length = glm::length(flat);
    // The threshold keeps a nearly vertical vector from being divided by a tiny length, which
    // would turn rounding noise into a heading.
    return length > 1e-6f ? flat / length : Vec3(0);
}

// No body and a kinematic one give the same answer, so in both cases FixedUpdate moves the
// transform itself.
bool isDynamic(const Rigidbody* body) noexcept {
    return body != nullptr && !body->isKinematic;
}

/// The yaw in degrees that faces a flat direction (0 along +Z, 90 along +X).
float yawOf(Vec3 direction) noexcept {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

} // namespace

void ThirdPersonMover::declare(ClassBuilder<ThirdPersonMover>& c) {
    c.fields<&ThirdPersonMover::horizontalAxis, &ThirdPersonMover::verticalAxis, &ThirdPersonMover::moveSpeed,
             &ThirdPersonMover::turnSpeed, &ThirdPersonMover::viewpoint, &ThirdPersonMover::stepHeight,
             &ThirdPersonMover::groundProbe, &ThirdPersonMover::speedParameter, &ThirdPersonMover::speed,
             &ThirdPersonMover::isGrounded>();
}

Rigidbody* ThirdPersonMover::rigidbody() const noexcept {
    return gameObject().GetComponentInParent<Rigidbody>();
}

Vec3 ThirdPersonMover::wantedDirection() const {
    const InputService& controls = engine().service<InputService>();
    const float across = horizontalAxis.empty() ? 0.0f : controls.GetAxis(horizontalAxis);
    const float ahead = verticalAxis.empty() ? 0.0f : controls.GetAxis(verticalAxis);
    Vec3 forward = kForward;
    Vec3 right = kRight;
    if (const Transform* view = viewpoint.get()) {
        // A camera looking straight down has no heading of its own; its up vector gives one.
        forward = flatDirection(view->forward());
        if (forward == Vec3(0)) {
            forward = flatDirection(view->up());
        }
        // This is the heading turned a quarter to the right: forward (0, 0, 1) gives right (1, 0,
        // 0).
        right = Vec3(forward.z, 0, -forward.x);
    }
    Vec3 wanted = forward * ahead + right * across;
    const float length = glm::length(wanted);
    // Only lengths above 1 are cut: both axes at 1 give about 1.41, scaled back to 1, while a
    // stick pushed halfway keeps 0.5 and walks at half speed.
    return length > 1 ? wanted / length : wanted;
}

void ThirdPersonMover::face(Transform& walker, Vec3 direction, float dt) const {
    const float turn = shortestDeltaDegrees(walker.eulerAngles().y, yawOf(direction));
    // At 540 degrees per second and a 0.02 s step the limit is 10.8 degrees, so a 90 degree turn
    // takes nine steps. With a turn speed of 0 or less the limit is the whole turn.
    const float limit = turnSpeed > 0 ? turnSpeed * dt : std::abs(turn);
    const float step = std::clamp(turn, -limit, limit);
    if (step != 0) {
        walker.Rotate(kUp, step, Space::World);
    }
}

bool ThirdPersonMover::groundUnder(Vec3 feet, const Transform& walker, float& height) const {
    const PhysicsService* physics = engine().findService<PhysicsService>();
    if (physics == nullptr) {
        return false;
    }
    const float lift = std::max(0.0f, stepHeight);
    // Starting above the feet lets the ray meet a ledge that is higher than they are. With the
    // default values it runs from 0.3 above the feet to 0.5 below them.
    const Ray down(feet + kUp * lift, -kUp);
    const Rigidbody* own = rigidbody();
    for (const RaycastHit& hit : physics->RaycastAll(down, lift + std::max(0.0f, groundProbe))) {
        // The walker's own colliders lie in the ray's way and are skipped, whether they sit below
        // its transform or belong to its body; otherwise it would stand on itself. Returning at
        // the first match gives the highest surface only as long as hits are listed nearest first.
        const bool mine =
            hit.collider->transform().IsChildOf(walker) || (own != nullptr && hit.rigidbody == own);
        if (!hit.collider->isTrigger && !mine) {
            height = hit.point.y;
            return true;
        }
    }
    return false;
}

void ThirdPersonMover::FixedUpdate() {
    const float dt = engine().clock().deltaTime();
    Rigidbody* body = rigidbody();
    if (body != nullptr && !body->isActiveAndEnabled()) {
        // A body that is switched off is treated as absent, so the mover falls back to its own
        // transform.
        body = nullptr;
    }
    Transform& walker = body != nullptr ? body->transform() : transform();
    const Vec3 wanted = wantedDirection();
    const float deflection = glm::length(wanted);
    const Vec3 velocity = wanted * std::max(0.0f, moveSpeed);
    if (deflection > 0) {
        face(walker, wanted / deflection, dt);
    }

    float ground = 0;
    if (isDynamic(body)) {
        // The vertical velocity is carried over, since overwriting it would cancel gravity and
        // falls at every step.
        body->velocity = Vec3(velocity.x, body->velocity.y, velocity.z);
        isGrounded = groundUnder(walker.position(), walker, ground);
    } else {
        // The ground is probed at the new position, not the old one, so the height set below fits
        // the place the walker arrives at.
        Vec3 feet = walker.position() + velocity * dt;
        isGrounded = groundUnder(feet, walker, ground);
        if (isGrounded) {
            feet.y = ground;
        }
        walker.setPosition(feet);
    }
    speed = glm::length(velocity);
    publishSpeed();
}

void ThirdPersonMover::OnDisable() {
    // Nothing slows a body but drag: a walker switched off mid-stride stops where it is.
    if (Rigidbody* body = rigidbody(); isDynamic(body)) {
        body->velocity = Vec3(0, body->velocity.y, 0);
    }
    speed = 0;
    // Without this the Animator would keep the last walking speed, as no further step runs to
    // update it.
    publishSpeed();
}

void ThirdPersonMover::publishSpeed() {
    if (speedParameter.empty()) {
        return;
    }
    if (Animator* animator = GetComponent<Animator>()) {
        animator->SetFloat(speedParameter, speed);
    } else if (!reportedMissingAnimator_) {
        // The flag is not cleared again, so a mover reports the missing Animator once instead of
        // at every fixed step.
        reportedMissingAnimator_ = true;
        engine().error("ThirdPersonMover on {}: no Animator for the speed parameter \"{}\"",
                       gameObject().path(), speedParameter);
    }
}

} // namespace furrow
