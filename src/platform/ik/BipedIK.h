#pragma once
// The IK rig of a character, as far as the game drives it: the right hand's target and how much
// the hand follows it (position weight 0 = the animation's pose, 1 = on the target). The rig keeps
// and reports these; every change is one "ik" trace entry. Nothing is solved or drawn.

#include "platform/core/Declare.h"

#include <optional>
#include <string>

namespace furrow {

class BipedIK : public Behaviour {
    FURROW_CLASS(BipedIK, Behaviour)

    Ref<Transform> rightHandTarget;
    /// 0 .. 1.
    float rightHandPositionWeight = 0;

    void SetRightHandTarget(Transform* target);
    /// Clamped to 0 .. 1; a value that is not a number is refused with one error.
    void SetRightHandPositionWeight(float weight);
    /// Where the right hand is pulled to: the target's position, or nullopt without a target or
    /// at weight 0.
    [[nodiscard]] std::optional<Vec3> rightHandGoal() const;
    /// "target <path> weight <w>" (or "no target"), as traced.
    [[nodiscard]] std::string describeRightHand() const;

    static void declare(ClassBuilder<BipedIK>& c) {
        c.fields<&BipedIK::rightHandTarget, &BipedIK::rightHandPositionWeight>()
            .methods<&BipedIK::SetRightHandTarget, &BipedIK::SetRightHandPositionWeight>();
    }

private:
    void report();
};

} // namespace furrow
