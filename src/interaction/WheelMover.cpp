/*
 * Turns its own transform a fixed step each frame, so the speed follows the frame rate.
 */
#include "interaction/WheelMover.h"

#include "platform/core/Transform.h"

namespace furrow {

FURROW_REGISTER(WheelMover)

void WheelMover::declare(ClassBuilder<WheelMover>& c) {
    c.fields<&WheelMover::turnSpeed, &WheelMover::X, &WheelMover::Y, &WheelMover::Z,
             &WheelMover::direction>();
}

void WheelMover::Update() {
    // The defaults give 1 x 10 = 10 degrees, or 600 a second at 60 frames.
    const float degrees = direction * turnSpeed;
    const std::pair<bool, Vec3> axes[] = {{X, {1, 0, 0}}, {Y, {0, 1, 0}}, {Z, {0, 0, 1}}};
    for (const auto& [spins, axis] : axes) {
        if (spins) {
            transform().Rotate(axis, degrees, Space::Self);
        }
    }
}

} // namespace furrow
