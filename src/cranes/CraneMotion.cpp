/*
 * Applies the whole-number commands of the crane axes to transforms and rope lengths, one fixed
 * step per call, so the speed depends on how often the callers run.
 */
#include "cranes/CraneMotion.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

#include <cmath>

namespace furrow {

int fullDeflection(std::string_view axis) {
    // The cast drops the fraction, so 0.99 gives 0 and -1 stays -1.
    return static_cast<int>(Input::GetAxis(axis));
}

void turnLocal(Transform& part, Vec3 degrees) noexcept {
    part.setLocalEulerAngles(part.localEulerAngles() + degrees);
}

void turnWithin(Transform& part, Vec3 axis, float step, int command, float angle, float low,
                float high) noexcept {
    // The limit is tested before the step: at 89.9 with `high` 90 and a step of 0.4, the part ends
    // at 90.3.
    if (const int direction = limitedTurn(command, angle, low, high); direction != 0) {
        turnLocal(part, axis * (step * static_cast<float>(direction)));
    }
}

bool stepRope(float& length, int command, RopeLimits limits) noexcept {
    if (command == 1 && length > limits.shortest) {
        length -= limits.step;
        return true;
    }
    if (command == -1 && length < limits.longest) {
        length += limits.step;
        return true;
    }
    return false;
}

void setRopeLength(GameObject* rope, float length) noexcept {
    if (rope != nullptr) {
        rope->transform().setLocalScale(withAxis(rope->transform().localScale(), 1, std::abs(length)));
    }
}

} // namespace furrow
