/*
 * Lists the fields of transitions and their conditions for reflection, and decides whether one
 * condition holds for a parameter's current reading. The reading arrives as a float, so one test
 * serves numbers, bools and triggers alike.
 */
#include "platform/anim/AnimatorTransition.h"

#include "platform/core/Declare.h"

#include <array>

namespace furrow {

std::span<const EnumEntry> enumEntries(AnimatorConditionMode) noexcept {
    static constexpr std::array<EnumEntry, 6> entries{{
        {"If", static_cast<int>(AnimatorConditionMode::If)},
        {"IfNot", static_cast<int>(AnimatorConditionMode::IfNot)},
        {"Greater", static_cast<int>(AnimatorConditionMode::Greater)},
        {"Less", static_cast<int>(AnimatorConditionMode::Less)},
        {"Equals", static_cast<int>(AnimatorConditionMode::Equals)},
        {"NotEqual", static_cast<int>(AnimatorConditionMode::NotEqual)},
    }};
    return entries;
}

void AnimatorCondition::declare(RecordBuilder<AnimatorCondition>& r) {
    r.fields<&AnimatorCondition::parameter, &AnimatorCondition::mode, &AnimatorCondition::value>();
}

// `value` plays no part in If and IfNot. Greater and Less are strict: with a value of 3, a reading
// of 3 satisfies neither.
bool AnimatorCondition::holds(float current) const noexcept {
    switch (mode) {
    case AnimatorConditionMode::If:
        return current != 0;
    case AnimatorConditionMode::IfNot:
        return current == 0;
    case AnimatorConditionMode::Greater:
        return current > value;
    case AnimatorConditionMode::Less:
        return current < value;
    // Compared exactly, with no tolerance for rounding in a computed float.
    case AnimatorConditionMode::Equals:
        return current == value;
    case AnimatorConditionMode::NotEqual:
        return current != value;
    }
    // Reached only when `mode` holds a number outside the enum; the condition then fails.
    return false;
}

void AnimatorTransition::declare(RecordBuilder<AnimatorTransition>& r) {
    r.fields<&AnimatorTransition::to, &AnimatorTransition::conditions, &AnimatorTransition::hasExitTime,
             &AnimatorTransition::exitTime>();
}

} // namespace furrow
