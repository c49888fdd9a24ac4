#pragma once
// A way out of a state: to another state of the controller, taken in the animator step once all
// its conditions on parameters hold (and, with an exit time, once the state has played that far).
// Triggers a taken transition tests are reset: each SetTrigger moves the animator once.

#include "platform/core/Reflection.h"

#include <span>
#include <string>
#include <vector>

namespace furrow {

template <class R>
class RecordBuilder;

/// How a condition tests its parameter. Bools and triggers read as 1 (set) or 0; `If` holds for a
/// set bool or trigger (or any non-zero number), `IfNot` for an unset one.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

[[nodiscard]] std::span<const EnumEntry> enumEntries(AnimatorConditionMode) noexcept;

struct AnimatorCondition {
    static constexpr std::string_view recordName = "AnimatorCondition";
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float value = 0; // what Greater, Less, Equals and NotEqual compare with
    static void declare(RecordBuilder<AnimatorCondition>& r);

    /// Whether a parameter currently reading `current` satisfies the condition.
    [[nodiscard]] bool holds(float current) const noexcept;
};

struct AnimatorTransition {
    static constexpr std::string_view recordName = "AnimatorTransition";
    /// The state it leads to.
    std::string to;
    /// All must hold; none means the transition waits for its exit time only.
    std::vector<AnimatorCondition> conditions;
    /// Taken only once the state's normalized time has reached `exitTime` (1: its end).
    bool hasExitTime = false;
    float exitTime = 1;
    static void declare(RecordBuilder<AnimatorTransition>& r);
};

} // namespace furrow
