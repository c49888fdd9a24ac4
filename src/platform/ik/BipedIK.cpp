/*
 * Keeps a target and a weight for the right hand and writes a trace entry after each accepted call
 * to a setter, even when the value is unchanged. The goal is worked out on demand from the
 * target's current world position, so it follows a moving target.
 */
#include "platform/ik/BipedIK.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace furrow {

FURROW_REGISTER(BipedIK)

void BipedIK::SetRightHandTarget(Transform* target) {
    rightHandTarget = target;
    report();
}

void BipedIK::SetRightHandPositionWeight(float weight) {
    // Tested first because std::clamp would let NaN through: its comparisons with NaN are all
    // false.
    if (std::isnan(weight)) {
        engine().error("BipedIK on {}: right-hand position weight is not a number; kept {}",
                       gameObject().path(), rightHandPositionWeight);
        return;
    }
    rightHandPositionWeight = std::clamp(weight, 0.0f, 1.0f);
    report();
}

std::optional<Vec3> BipedIK::rightHandGoal() const {
    const Transform* target = rightHandTarget.get();
    if (target == nullptr || rightHandPositionWeight <= 0) {
        return std::nullopt;
    }
    return target->position();
}

std::string BipedIK::describeRightHand() const {
    const Transform* target = rightHandTarget.get();
    return fmt::format("right hand {} weight {}",
                       target ? "target " + target->gameObject().path() : "no target",
                       rightHandPositionWeight);
}

void BipedIK::report() {
    engine().trace("ik", fmt::format("{} {}", gameObject().path(), describeRightHand()));
}

} // namespace furrow
