#pragma once
// An animation controller asset: its parameters with their defaults and its states. A state plays
// one clip of a given length, once or looping; it may key the local position, rotation and scale of
// the animated object and its named descendants over that length, carries named events at given
// times that call methods by name on the animated object (the "animation events" designers place in
// clips), and lists the transitions that leave it when parameters say so. Transitions listed on the
// controller itself (`anyStateTransitions`) leave whatever state plays, except their own target.
//
// In a scene file (a state's entries other than name and length may be left out):
//   { "class": "AnimatorController", "name": "CraneCycle", "defaultState": "Idle",
//     "parameters": [ { "name": "Load", "type": "Trigger" } ],
//     "states": [
//       { "name": "Idle", "loop": true,
//         "transitions": [ { "to": "AutoLoad", "conditions": [ { "parameter": "Load" } ] } ] },
//       { "name": "AutoLoad", "length": 6,
//         "tracks": [ { "object": "Trolley", "property": "LocalPosition",
//                       "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 6, "value": [0, 0, 8] } ] } ],
//         "events": [ { "time": 6, "functionName": "OnLoaded" } ],
//         "transitions": [ { "to": "Idle", "hasExitTime": true } ] } ] }

#include "platform/anim/AnimatorTransition.h"
#include "platform/anim/TransformTrack.h"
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
    std::vector<TransformTrack> tracks;
    std::vector<AnimEvent> events;
    /// Checked in order; the first that can be taken is.
    std::vector<AnimatorTransition> transitions;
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
    /// Transitions from whichever state plays (checked before the state's own).
    std::vector<AnimatorTransition> anyStateTransitions;

    /// The index of the state with this name, or -1.
    [[nodiscard]] int stateIndex(std::string_view name) const noexcept;
    /// The index of the default state, or -1 when there are no states (or the default is unknown).
    [[nodiscard]] int defaultStateIndex() const noexcept;
};

} // namespace furrow
