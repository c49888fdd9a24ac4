#pragma once
// An animation controller asset: its parameters with their defaults and its states. A state plays
// one clip of a given length, once or looping, and carries named events at given times that call
// methods by name on the animated object (the "animation events" designers place in clips).

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

template <class R>
class RecordBuilder;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

[[nodiscard]] std::span<const EnumEntry> enumEntries(AnimatorParameterType) noexcept;

/// A call by name at `time` seconds into a state. A method that takes an argument gets the one of
/// its kind: `intParameter` (int, and bool as non-zero), `floatParameter` or `stringParameter`.
struct AnimEvent {
    static constexpr std::string_view recordName = "AnimEvent";
    float time = 0;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
    static void declare(RecordBuilder<AnimEvent>& r);
};

struct AnimatorState {
    static constexpr std::string_view recordName = "AnimatorState";
    std::string name;
    std::string clip;
    float length = 1; // seconds
    bool loop = false;
    std::vector<AnimEvent> events;
    static void declare(RecordBuilder<AnimatorState>& r);
};

struct AnimatorParameter {
    static constexpr std::string_view recordName = "AnimatorParameter";
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0; // bools and triggers: non-zero is set; ints: rounded
    static void declare(RecordBuilder<AnimatorParameter>& r);
};

class AnimatorController final : public Object {
    FURROW_CLASS(AnimatorController, void)
    static void declare(ClassBuilder<AnimatorController>& c);

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    /// The state an animator enters first; empty means the first state.
    std::string defaultState;

    /// The index of the state with this name, or -1.
    [[nodiscard]] int stateIndex(std::string_view name) const noexcept;
    /// The index of the default state, or -1 when there are no states (or the default is unknown).
    [[nodiscard]] int defaultStateIndex() const noexcept;
};

} // namespace furrow
