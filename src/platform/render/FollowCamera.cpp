/*
 * Keeps its object behind a target at a set height and aims it at a point above the target's
 * position. Start takes over the target's yaw at once when turnWithTarget is set, while LateUpdate
 * turns heading by a limited step; both finish in place, which derives the pose from heading.
 */
#include "platform/render/FollowCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

#include <cmath>

namespace furrow {

FURROW_REGISTER(FollowCamera)

namespace {

/// The yaw of a transform's forward axis, degrees about the vertical (0 along +Z, 90 along +X).
float yawOf(const Transform& transform) noexcept {
    const Vec3 forward = transform.forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
}

/// `angle` in (-180, 180].
float wrapped(float angle) noexcept {
    // fmod keeps the sign, so one correction is enough: -190 becomes 170, and -180 becomes 180.
    angle = std::fmod(angle, 360.0f);
    if (angle > 180) {
        angle -= 360;
    } else if (angle <= -180) {
        angle += 360;
    }
    return angle;
}

} // namespace

void FollowCamera::declare(ClassBuilder<FollowCamera>& c) {
    c.field<&FollowCamera::target>(FieldFlags::Required)
        .fields<&FollowCamera::distance, &FollowCamera::height, &FollowCamera::lookHeight,
                &FollowCamera::turnWithTarget, &FollowCamera::heading, &FollowCamera::turnSpeed>();
}

void FollowCamera::Start() {
    const Transform* followed = required<&FollowCamera::target>();
    if (followed == nullptr) {
        return;
    }
    if (turnWithTarget) {
        heading = yawOf(*followed);
    }
    place(*followed);
}

void FollowCamera::LateUpdate() {
    const Transform* followed = target.get();
    if (followed == nullptr) {
        return;
    }
    if (turnWithTarget) {
        const float step = std::max(0.0f, turnSpeed) * engine().clock().deltaTime();
        // Wrapping picks the shorter way round: from heading 170 to yaw -170 the turn is 20, not
        // -340. A negative turnSpeed counts as 0, which keeps the clamp bounds in order.
        const float turn = wrapped(yawOf(*followed) - heading);
        heading = wrapped(heading + std::clamp(turn, -step, step));
    }
    place(*followed);
}

void FollowCamera::place(const Transform& followed) {
    const float yaw = glm::radians(heading);
    // Heading 90 faces +X, so the offset is (-distance, height, 0).
    const Vec3 behind{-std::sin(yaw) * distance, height, -std::cos(yaw) * distance};
    const Vec3 centre = followed.position();
    transform().setPosition(centre + behind);
    transform().LookAt(centre + Vec3{0, lookHeight, 0});
}

} // namespace furrow
