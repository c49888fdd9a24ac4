/*
 * Ties the controller's records to the field names and enum words that scene files use, and turns
 * state names into positions in `states`. The records nest: the controller declares its
 * parameters, states and any-state transitions, and a state in turn declares its tracks, events
 * and transitions. The lookups keep no cache, so an index handed out earlier goes stale once
 * states are inserted, removed or reordered.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/Declare.h"

#include <array>

namespace furrow {

FURROW_REGISTER(AnimatorController)

std::span<const EnumEntry> enumEntries(AnimatorParameterType) noexcept {
    // Static because the returned span owns nothing and must stay valid after the call.
    static constexpr std::array<EnumEntry, 4> entries{{
        {"Float", static_cast<int>(AnimatorParameterType::Float)},
        {"Int", static_cast<int>(AnimatorParameterType::Int)},
        {"Bool", static_cast<int>(AnimatorParameterType::Bool)},
        {"Trigger", static_cast<int>(AnimatorParameterType::Trigger)},
    }};
    return entries;
}

void AnimEvent::declare(RecordBuilder<AnimEvent>& r) {
    r.field<&AnimEvent::time>("time")
        .field<&AnimEvent::functionName>("functionName")
        .field<&AnimEvent::intParameter>("intParameter")
        .field<&AnimEvent::floatParameter>("floatParameter")
        .field<&AnimEvent::stringParameter>("stringParameter");
}

void AnimatorState::declare(RecordBuilder<AnimatorState>& r) {
    r.field<&AnimatorState::name>("name")
        .field<&AnimatorState::clip>("clip")
        .field<&AnimatorState::length>("length")
        .field<&AnimatorState::loop>("loop")
        .field<&AnimatorState::tracks>("tracks")
        .field<&AnimatorState::events>("events")
        .field<&AnimatorState::transitions>("transitions");
}

void AnimatorParameter::declare(RecordBuilder<AnimatorParameter>& r) {
    r.field<&AnimatorParameter::name>("name")
        .field<&AnimatorParameter::type>("type")
        .field<&AnimatorParameter::defaultValue>("defaultValue");
}

void AnimatorController::declare(ClassBuilder<AnimatorController>& c) {
    c.field<&AnimatorController::parameters>("parameters")
        .field<&AnimatorController::states>("states")
        .field<&AnimatorController::defaultState>("defaultState")
        .field<&AnimatorController::anyStateTransitions>("anyStateTransitions");
}

// Linear search by exact, case-sensitive match. When two states share a name, the lower index wins
// and the later one can't be reached by name.
int AnimatorController::stateIndex(std::string_view name) const noexcept {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::defaultStateIndex() const noexcept {
    if (defaultState.empty()) {
        return states.empty() ? -1 : 0;
    }
    // A named default that matches no state gives -1; it doesn't fall back to state 0 as an empty
    // name does.
    return stateIndex(defaultState);
}

} // namespace furrow
