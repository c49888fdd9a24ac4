/*
 * Lists the fields of the controller asset and its records for reflection, and turns state names
 * into positions in `states`. Both lookups answer failure with -1, so a caller must test the
 * result before indexing.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/Declare.h"

#include <array>

namespace furrow {

FURROW_REGISTER(AnimatorController)

std::span<const EnumEntry> enumEntries(AnimatorParameterType) noexcept {
    // Static, since the returned span still points at the array after the call.
    static constexpr std::array<EnumEntry, 4> entries{{
        {"Float", static_cast<int>(AnimatorParameterType::Float)},
        {"Int", static_cast<int>(AnimatorParameterType::Int)},
        {"Bool", static_cast<int>(AnimatorParameterType::Bool)},
        {"Trigger", static_cast<int>(AnimatorParameterType::Trigger)},
    }};
    return entries;
}

void AnimEvent::declare(RecordBuilder<AnimEvent>& r) {
    r.fields<&AnimEvent::time, &AnimEvent::functionName, &AnimEvent::intParameter, &AnimEvent::floatParameter,
             &AnimEvent::stringParameter>();
}

void AnimatorState::declare(RecordBuilder<AnimatorState>& r) {
    r.fields<&AnimatorState::name, &AnimatorState::clip, &AnimatorState::length, &AnimatorState::loop,
             &AnimatorState::tracks, &AnimatorState::events, &AnimatorState::transitions>();
}

void AnimatorParameter::declare(RecordBuilder<AnimatorParameter>& r) {
    r.fields<&AnimatorParameter::name, &AnimatorParameter::type, &AnimatorParameter::defaultValue>();
}

void AnimatorController::declare(ClassBuilder<AnimatorController>& c) {
    c.fields<&AnimatorController::parameters, &AnimatorController::states, &AnimatorController::defaultState,
             &AnimatorController::anyStateTransitions>();
}

// The match is exact and case-sensitive, and of two states with one name only the first is found.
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
    // An unknown name does not fall back to the first state: with Idle and AutoLoad, an empty
    // default gives 0, `AutoLoad` 1 and `Autoload` -1.
    return stateIndex(defaultState);
}

} // namespace furrow
