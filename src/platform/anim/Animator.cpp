/*
 * Plays the states of a controller on one object: advance() first takes at most one transition,
 * then moves the time, poses the tracked transforms and fires the events that the step passed.
 * Public calls go through ensureBound(), which notices a changed controller by its id, adds its
 * parameters and enters its default state. enterState() is the one way into a state, and it marks
 * track targets and start events as pending for the next advance. Time is kept in ticks and grows
 * past the length in a looping state. Event receivers may call back into the animator, so
 * playSerial_ shows when a state was entered anew.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimatorService.h"
#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/detail/Renamed.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace furrow {

FURROW_REGISTER(Animator)

namespace {

// Beyond this many loops in one step (absurd speeds or lengths) only the latest passes fire.
constexpr double kMaxPassesPerStep = 1000;

std::string_view typeName(AnimatorParameterType type) noexcept {
    for (const EnumEntry& entry : enumEntries(type)) {
        if (entry.value == static_cast<int>(type)) {
            return entry.name;
        }
    }
    return "parameter";
}

// Rounds to whole ticks, so that event times and state lengths written as decimal seconds can be
// compared exactly.
double toTicks(float seconds) noexcept {
    return std::round(static_cast<double>(seconds) * kTicksPerSecond);
}

// The receiver's parameter kind picks which field of the event is passed. A Bool is true for any
// nonzero int, and an Object parameter gets null.
MessageArg argumentFor(ParamKind kind, const AnimEvent& event) noexcept {
    switch (kind) {
    case ParamKind::None:
        return MessageArg::none();
    case ParamKind::Int:
        return MessageArg::of(event.intParameter);
    case ParamKind::Float:
        return MessageArg::of(event.floatParameter);
    case ParamKind::Bool:
        return MessageArg::of(event.intParameter != 0);
    case ParamKind::String:
        return MessageArg::of(std::string_view(event.stringParameter));
    case ParamKind::Object:
        return MessageArg::of(static_cast<Object*>(nullptr));
    }
    return MessageArg::none();
}

} // namespace

std::span<const EnumEntry> enumEntries(AnimatorCullingMode) noexcept {
    static constexpr std::array<EnumEntry, 3> entries{{
        {"AlwaysAnimate", static_cast<int>(AnimatorCullingMode::AlwaysAnimate)},
        {"CullUpdateTransforms", static_cast<int>(AnimatorCullingMode::CullUpdateTransforms)},
        {"CullCompletely", static_cast<int>(AnimatorCullingMode::CullCompletely)},
    }};
    return entries;
}

void Animator::declare(ClassBuilder<Animator>& c) {
    c.fields<&Animator::controller, &Animator::speed, &Animator::cullingMode>()
        .methods<&Animator::SetTrigger, &Animator::ResetTrigger>();
    // Callers that look methods up by name find the one-argument form under "Play".
    detail::Renamed::method<&Animator::playFromStart>(c, "Play");
}

void Animator::OnEnable() {
    engine().service<AnimatorService>().add(*this);
}

void Animator::OnDisable() {
    engine().service<AnimatorService>().remove(*this);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Param* param = paramToSet(name, AnimatorParameterType::Bool)) {
        param->boolValue = value;
    }
}

bool Animator::GetBool(std::string_view name) {
    ensureBound();
    Param* param = find(name);
    // A trigger may be read as a bool: true while it is set and no transition has used it up. This
    // is checked first because paramToGet would report the type as wrong.
    if (param != nullptr && param->type == AnimatorParameterType::Trigger) {
        return param->boolValue;
    }
    const Param* read = paramToGet(name, AnimatorParameterType::Bool);
    return read != nullptr && read->boolValue;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Param* param = paramToSet(name, AnimatorParameterType::Int)) {
        param->intValue = value;
    }
}

int Animator::GetInteger(std::string_view name) {
    const Param* param = paramToGet(name, AnimatorParameterType::Int);
    return param ? param->intValue : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    // NaN or infinity is refused with an error and the old value stays, so conditions never
    // compare against one set here.
    if (!std::isfinite(value)) {
        engine().error("Animator on '{}': float parameter '{}' cannot be set to {}", gameObject().name(),
                       name, value);
        return;
    }
    if (Param* param = paramToSet(name, AnimatorParameterType::Float)) {
        param->floatValue = value;
    }
}

float Animator::GetFloat(std::string_view name) {
    const Param* param = paramToGet(name, AnimatorParameterType::Float);
    return param ? param->floatValue : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    if (Param* param = paramToSet(name, AnimatorParameterType::Trigger)) {
        param->boolValue = true;
    }
}

std::optional<AnimatorParameterType> Animator::parameterType(std::string_view name) {
    ensureBound();
    const Param* param = find(name);
    return param ? std::optional(param->type) : std::nullopt;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Param* param = paramToSet(name, AnimatorParameterType::Trigger)) {
        param->boolValue = false;
    }
}

void Animator::playFromStart(std::string_view stateName) {
    Play(stateName);
}

void Animator::Play(std::string_view stateName, int /*layer*/, float normalizedTime) {
    ensureBound();
    AnimatorController* asset = controller.get();
    if (asset == nullptr) {
        engine().error("Animator on '{}' has no controller to play state '{}'", gameObject().name(),
                       stateName);
        return;
    }
    const int index = asset->stateIndex(stateName);
    if (index < 0) {
        engine().error("Animator on '{}': controller '{}' has no state '{}'", gameObject().name(),
                       asset->name(), stateName);
        return;
    }
    // A negative or non-finite start counts as 0. With 0.5 a 2 s state starts at 1 s, and events
    // before that point are not fired.
    const double start = std::max(0.0f, std::isfinite(normalizedTime) ? normalizedTime : 0.0f) *
                         toTicks(asset->states[static_cast<std::size_t>(index)].length);
    engine().trace("anim", fmt::format("{} plays {}", gameObject().path(), stateName));
    enterState(index, start);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) {
    ensureBound();
    const AnimatorState* state = currentState();
    if (state == nullptr) {
        return {};
    }
    const double length = toTicks(state->length);
    // A looping state counts its passes here: 2.5 is the middle of the third. A state of no length
    // counts as finished, at 1.
    const double normalized = length > 0 ? timeTicks_ / length : 1.0;
    return {state->name, static_cast<float>(normalized), state->length, state->loop};
}

std::string_view Animator::currentStateName() {
    return GetCurrentAnimatorStateInfo().name;
}

float Animator::normalizedTime() {
    return GetCurrentAnimatorStateInfo().normalizedTime;
}

void Animator::advance(Ticks scaledTicks) {
    ensureBound();
    // While culled, time stands still and transitions are not examined, so a set trigger waits
    // until the object is visible.
    if (currentState() == nullptr || (cullingMode == AnimatorCullingMode::CullCompletely && !visible_)) {
        return;
    }
    // Runs before time moves, so exit times are judged on where the last step ended, and a newly
    // entered state gets the whole of this step. The state has to be read again afterwards.
    takeTransition();
    const AnimatorState* state = currentState();
    // Reported once per spell of negative speed; a speed of 0 or more arms the report again.
    if (speed < 0 && !reportedSpeed_) {
        reportedSpeed_ = true;
        engine().error("Animator on '{}': speed {} is below 0; it plays at speed 0", gameObject().name(),
                       speed);
    } else if (speed >= 0) {
        reportedSpeed_ = false;
    }
    // A negative or non-finite speed plays as 0, so time never runs backwards.
    const double rate = std::isfinite(speed) ? std::max(0.0f, speed) : 0.0;
    const double length = toTicks(state->length);
    const double from = timeTicks_;
    double to = from + static_cast<double>(scaledTicks) * rate;
    // A state that does not loop stops at its end. A looping one is not wrapped here, since
    // fireEvents needs the true distance covered.
    if (!state->loop || length <= 0) {
        to = std::min(to, std::max(length, 0.0));
    }
    const bool includeStart = entering_;
    entering_ = false;
    // The max matters when Play started a non-looping state beyond its end: with length 100 and a
    // start at 150, the clamp gives 100 and the time stays at 150.
    timeTicks_ = std::max(from, to);
    applyTracks(*state);
    fireEvents(*state, from, timeTicks_, includeStart);
}

// Cheap when nothing changed, so it can run at the start of each call. Losing the controller
// leaves no current state but keeps the parameters.
void Animator::ensureBound() {
    if (controller.id() == boundController_) {
        return;
    }
    boundController_ = controller.id();
    AnimatorController* asset = controller.get();
    if (asset == nullptr) {
        stateIndex_ = -1;
        return;
    }
    for (const AnimatorParameter& declared : asset->parameters) {
        if (find(declared.name) != nullptr) {
            continue; // a value set before the controller came is kept
        }
        Param param;
        param.name = declared.name;
        param.type = declared.type;
        param.floatValue = declared.defaultValue;
        // One declared default fills all three forms, whatever the type: 2.5 gives float 2.5, int
        // 3 (halves round away from zero) and bool true.
        param.intValue = static_cast<int>(std::lround(declared.defaultValue));
        param.boolValue = declared.defaultValue != 0;
        params_.push_back(std::move(param));
    }
    // The reported keys hold state indices, which mean something else in the new controller.
    reportedTracks_.clear();
    reportBadTransitions(*asset);
    const int index = asset->defaultStateIndex();
    if (index < 0 && !asset->states.empty()) {
        engine().error("Animator on '{}': controller '{}' has no default state '{}'", gameObject().name(),
                       asset->name(), asset->defaultState);
    }
    enterState(index, 0);
}

// Checked once per binding, because takeTransition skips such a transition silently at each step.
void Animator::reportBadTransitions(const AnimatorController& asset) {
    const auto check = [&](const std::vector<AnimatorTransition>& transitions, std::string_view from) {
        for (const AnimatorTransition& transition : transitions) {
            if (asset.stateIndex(transition.to) < 0) {
                engine().error("Animator on '{}': controller '{}' has a transition from {} to '{}', which is "
                               "none of its states; it is never taken",
                               gameObject().name(), asset.name(), from, transition.to);
            }
        }
    };
    check(asset.anyStateTransitions, "any state");
    for (const AnimatorState& state : asset.states) {
        check(state.transitions, fmt::format("'{}'", state.name));
    }
}

// Needs a current state, which advance() has checked. Transitions from any state are tried before
// the state's own, each list in order, and the first that can be taken wins; the rest wait for a
// later step.
bool Animator::takeTransition() {
    const AnimatorController& asset = *controller.get();
    const int from = stateIndex_;
    const auto take = [&](const std::vector<AnimatorTransition>& transitions, bool fromAnyState) {
        for (const AnimatorTransition& transition : transitions) {
            const int target = asset.stateIndex(transition.to);
            // A transition from any state does not re-enter the state that plays, or it would
            // restart it at each step while its conditions hold. A state's own transition may lead
            // back to itself.
            if (target < 0 || (fromAnyState && target == from) || !canTake(transition)) {
                continue;
            }
            // Triggers are used up only by the transition that is taken, so one whose other
            // conditions fail leaves them set.
            for (const AnimatorCondition& condition : transition.conditions) {
                Param* param = find(condition.parameter);
                if (param != nullptr && param->type == AnimatorParameterType::Trigger) {
                    param->boolValue = false;
                }
            }
            engine().trace("anim",
                           fmt::format("{} {} -> {}", gameObject().path(),
                                       asset.states[static_cast<std::size_t>(from)].name, transition.to));
            enterState(target, 0);
            return true;
        }
        return false;
    };
    const std::vector<AnimatorTransition>& own = asset.states[static_cast<std::size_t>(from)].transitions;
    return take(asset.anyStateTransitions, true) || take(own, false);
}

// The exit time is compared with the unwrapped normalised time: in a looping state 0.9 stays met
// in all later passes, and 2.5 asks for two and a half passes. With no conditions, the exit time
// alone decides.
bool Animator::canTake(const AnimatorTransition& transition) {
    if (transition.hasExitTime && normalizedTime() < transition.exitTime) {
        return false;
    }
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [&](const AnimatorCondition& c) { return c.holds(conditionValue(c.parameter)); });
}

// Reads any type as a number, with true as 1. An unknown parameter counts as 0 and is neither
// created nor reported.
float Animator::conditionValue(std::string_view name) noexcept {
    const Param* param = find(name);
    if (param == nullptr) {
        return 0;
    }
    switch (param->type) {
    case AnimatorParameterType::Float:
        return param->floatValue;
    case AnimatorParameterType::Int:
        return static_cast<float>(param->intValue);
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger:
        return param->boolValue ? 1.0f : 0.0f;
    }
    return 0;
}

// Wraps a looping time into one pass and holds any other at the end: at 250 ticks of a 100 tick
// state, a loop gives 50 and a single play gives 100, before the conversion to seconds.
float Animator::stateSeconds(const AnimatorState& state) const noexcept {
    const double length = toTicks(state.length);
    double ticks = timeTicks_;
    if (state.loop && length > 0) {
        ticks = std::fmod(ticks, length);
    } else {
        ticks = std::min(ticks, std::max(length, 0.0));
    }
    return static_cast<float>(ticks / kTicksPerSecond);
}

void Animator::applyTracks(const AnimatorState& state) {
    if (state.tracks.empty()) {
        return;
    }
    // Targets are looked up at the first pose after a state is entered and then reused, so objects
    // renamed or moved meanwhile keep their track until the next entry.
    if (!targetsBound_) {
        bindTrackTargets(state);
    }
    const float seconds = stateSeconds(state);
    for (std::size_t i = 0; i < state.tracks.size() && i < trackTargets_.size(); ++i) {
        if (Transform* target = trackTargets_[i].get()) {
            state.tracks[i].apply(*target, seconds);
        }
    }
}

void Animator::bindTrackTargets(const AnimatorState& state) {
    targetsBound_ = true;
    trackTargets_.clear();
    for (std::size_t i = 0; i < state.tracks.size(); ++i) {
        const TransformTrack& track = state.tracks[i];
        Transform* target = track.object.empty() ? &transform() : transform().Find(track.object);
        if (target == nullptr) {
            reportTrackOnce(i, fmt::format("keys '{}', which is not below '{}'; that track moves nothing",
                                           track.object, gameObject().name()));
        } else if (track.keys.empty()) {
            reportTrackOnce(i, fmt::format("keys '{}' with no keys; that track moves nothing", track.object));
        } else if (!track.keysInOrder()) {
            reportTrackOnce(i, fmt::format("keys '{}' with keys out of time order", track.object));
        }
        // A missing target is stored too, because applyTracks pairs tracks and targets by index.
        trackTargets_.emplace_back(target);
    }
}

void Animator::reportTrackOnce(std::size_t track, std::string_view what) {
    // State index in the high 32 bits, track in the low 32: state 2, track 3 gives 8589934595.
    // Entering the state again therefore does not repeat the message.
    const std::uint64_t key = (static_cast<std::uint64_t>(stateIndex_) << 32) | track;
    if (std::find(reportedTracks_.begin(), reportedTracks_.end(), key) != reportedTracks_.end()) {
        return;
    }
    reportedTracks_.push_back(key);
    const AnimatorState* state = currentState();
    engine().error("Animator on '{}': state '{}' {}", gameObject().name(), state ? state->name : "", what);
}

// Re-entering the same state counts as a new entry too. The pose and the events at the start time
// wait for the next advance.
void Animator::enterState(int index, double startTicks) {
    stateIndex_ = index;
    timeTicks_ = startTicks;
    entering_ = true;
    targetsBound_ = false;
    ++playSerial_;
    const AnimatorState* state = currentState();
    if (state == nullptr) {
        return;
    }
    const double length = toTicks(state->length);
    for (const AnimEvent& event : state->events) {
        const double at = toTicks(event.time);
        // An event exactly at the end is allowed. This test has to agree with the range tests in
        // fireEvents, or the message would be wrong.
        if (at < 0 || at > std::max(length, 0.0)) {
            engine().error(
                "Animation event '{}' at {} s lies outside state '{}' ({} s) on '{}'; it never fires",
                event.functionName, event.time, state->name, state->length, gameObject().name());
        }
    }
}

const AnimatorState* Animator::currentState() noexcept {
    AnimatorController* asset = controller.get();
    // The size check covers a state list that has become shorter since the index was set.
    if (asset == nullptr || stateIndex_ < 0 ||
        static_cast<std::size_t>(stateIndex_) >= asset->states.size()) {
        return nullptr;
    }
    return &asset->states[static_cast<std::size_t>(stateIndex_)];
}

Animator::Param* Animator::find(std::string_view name) noexcept {
    const auto it =
        std::find_if(params_.begin(), params_.end(), [&](const Param& p) { return p.name == name; });
    return it == params_.end() ? nullptr : &*it;
}

// An unknown name is created with the type asked for, which lets parameters be set before the
// controller arrives. The pointer is good only until the next parameter is added, as params_ may
// then move.
Animator::Param* Animator::paramToSet(std::string_view name, AnimatorParameterType type) {
    ensureBound();
    if (Param* param = find(name)) {
        if (param->type == type) {
            return param;
        }
        engine().error("Animator on '{}': parameter '{}' is of type {}, not {}", gameObject().name(), name,
                       typeName(param->type), typeName(type));
        return nullptr;
    }
    Param created;
    created.name = std::string(name);
    created.type = type;
    params_.push_back(std::move(created));
    return &params_.back();
}

// An unknown name gives null without an error, and the getters turn that into 0 or false; only a
// wrong type is reported.
const Animator::Param* Animator::paramToGet(std::string_view name, AnimatorParameterType type) {
    ensureBound();
    const Param* param = find(name);
    if (param == nullptr || param->type == type) {
        return param;
    }
    engine().error("Animator on '{}': parameter '{}' is of type {}, not {}", gameObject().name(), name,
                   typeName(param->type), typeName(type));
    return nullptr;
}

// Collects the events passed in this step, sorts them by time and then dispatches them. The range
// excludes `from` and includes `to`, so an event on the border of two steps fires once; only the
// first step after an entry includes its start, even if that step has no length.
void Animator::fireEvents(const AnimatorState& state, double from, double to, bool includeStart) {
    if (state.events.empty() || (to <= from && !includeStart)) {
        return;
    }
    const double length = toTicks(state.length);
    std::vector<Occurrence> due;
    const auto consider = [&](double at, std::size_t event) {
        if ((at > from || (includeStart && at == from)) && at <= to) {
            due.push_back({at, event});
        }
    };
    if (state.loop && length > 0) {
        const double lastPass = std::floor(to / length);
        // Each pass repeats the event list, shifted by the length. With length 100 and a step from
        // 50 to 250, passes 0 to 2 are examined: an event at 75 fires at 75 and 175, while 275
        // lies beyond the step.
        const double firstPass = std::max(std::floor(from / length), lastPass - kMaxPassesPerStep);
        for (double pass = firstPass; pass <= lastPass; ++pass) {
            for (std::size_t i = 0; i < state.events.size(); ++i) {
                const double at = toTicks(state.events[i].time);
                if (at >= 0 && at <= length) {
                    consider(pass * length + at, i);
                }
            }
        }
    } else {
        for (std::size_t i = 0; i < state.events.size(); ++i) {
            const double at = toTicks(state.events[i].time);
            if (at >= 0 && at <= std::max(length, 0.0)) {
                consider(at, i);
            }
        }
    }
    // Passes add events in list order, not time order. The stable sort keeps the list order for
    // events of one pass that share a time.
    std::stable_sort(due.begin(), due.end(),
                     [](const Occurrence& a, const Occurrence& b) { return a.at < b.at; });
    // A receiver may replay, disable or destroy this animator, or swap its controller: the rest of
    // this step's events belong to a pass that no longer plays.
    const std::uint32_t serial = playSerial_;
    const ObjectId bound = boundController_;
    for (const Occurrence& occurrence : due) {
        if (playSerial_ != serial || controller.id() != bound || !isActiveAndEnabled()) {
            return;
        }
        dispatch(state, state.events[occurrence.event]);
    }
}

// Calls the named method on each component of the object that has it and is not destroyed, this
// animator included. The name is hashed once for all the lookups.
void Animator::dispatch(const AnimatorState& state, const AnimEvent& event) {
    GameObject& object = gameObject();
    const std::uint64_t hash = hashName(event.functionName);
    int receivers = 0;
    // Indexing: a receiver may add components to the object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component* component = object.components()[i].get();
        if (component->isDestroyed()) {
            continue;
        }
        const MethodInfo* method = component->decl().findMethod(hash);
        if (method == nullptr) {
            continue;
        }
        // Only a call that reports success counts, so a method that is found but not invoked can
        // still end in the error below.
        if (method->invoke(component, argumentFor(method->param, event))) {
            ++receivers;
        }
    }
    if (receivers == 0) {
        engine().error("Animation event '{}' of state '{}' on '{}' has no receiver", event.functionName,
                       state.name, object.name());
    }
}

} // namespace furrow
