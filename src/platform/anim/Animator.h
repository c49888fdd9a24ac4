#pragma once
// The animation controller on a scene object: parameters by name, a playing state whose time runs
// with scaled time times `speed`, the state's keyed transform tracks, applied as its time runs, and
// its events, fired as its time passes them.
//
// Step order: first the transitions (the controller's any-state ones, then the state's own, each
// in order; the first whose conditions hold and whose exit time has come is taken, and the
// triggers it tests are reset), then the state's time advances, its tracks set the keyed
// properties to their values at the new time, and its events fire. So a trigger set in `Update`
// moves the animator in that frame's step, and the new state's first step includes its start.
//
// Event rule: an event at time e of a state of length L occurs at e, and (looping) at k·L + e
// for every later pass k. It fires in the animator step whose time range (previous, now] holds an
// occurrence; the step that enters a state (its first, or after Play) includes its start, so an
// event at 0 fires on entry. Occurrences within one step fire in time order, each once; an event
// that stops, replays, disables or destroys the animator ends that step's events.

#include "platform/anim/AnimatorController.h"
#include "platform/core/Clock.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

[[nodiscard]] std::span<const EnumEntry> enumEntries(AnimatorCullingMode) noexcept;

struct AnimatorStateInfo {
    std::string_view name;    // empty when no state plays
    float normalizedTime = 0; // passes so far: 0..1 in the first, beyond 1 in later loops
    float length = 0;         // seconds
    bool loop = false;
    [[nodiscard]] bool IsName(std::string_view stateName) const noexcept {
        return !name.empty() && name == stateName;
    }
};

class Animator final : public Behaviour {
    FURROW_CLASS(Animator, Behaviour)
    static void declare(ClassBuilder<Animator>& c);

    Ref<AnimatorController> controller;
    /// Playback speed; 0 holds the state still (and fires no events past its entry).
    float speed = 1;
    /// CullCompletely stops animating (and events) while the object is not visible.
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

    // Parameters by name. Setting one that does not exist yet creates it with that type; reading one
    // that does not exist gives 0 / false. A set or get of the wrong type logs one error.
    void SetBool(std::string_view name, bool value);
    [[nodiscard]] bool GetBool(std::string_view name);
    void SetInteger(std::string_view name, int value);
    [[nodiscard]] int GetInteger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    [[nodiscard]] float GetFloat(std::string_view name);
    /// A trigger stays set until a transition that tests it is taken, or until reset; GetBool reads it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// The type of the parameter, for readers that do not know it (the scenario runner); nullopt
    /// when it does not exist.
    [[nodiscard]] std::optional<AnimatorParameterType> parameterType(std::string_view name);

    /// Plays a state of the controller from `normalizedTime` (0: its start); `layer` is accepted for
    /// the callers' sake, there is one layer.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0);
    [[nodiscard]] std::string_view currentStateName();
    [[nodiscard]] float normalizedTime();

    /// Whether a renderer of the object would be on screen; headless runs set it (default true).
    [[nodiscard]] bool isVisible() const noexcept { return visible_; }
    void setVisible(bool visible) noexcept { visible_ = visible; }

    /// One animator step of `scaledTicks` of scaled time (AnimatorService calls it).
    void advance(Ticks scaledTicks);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float floatValue = 0;
        int intValue = 0;
        bool boolValue = false;
    };
    struct Occurrence {
        double at;
        std::size_t event;
    };

    /// Play by name from buttons, event lists and animation events: the state from its start.
    void playFromStart(std::string_view stateName);
    void ensureBound();
    void reportBadTransitions(const AnimatorController& asset);
    /// Takes the first transition out of the current state that can be taken; false when none.
    bool takeTransition();
    [[nodiscard]] bool canTake(const AnimatorTransition& transition);
    /// A parameter as conditions read it: bools and triggers 1 or 0; a missing one 0.
    [[nodiscard]] float conditionValue(std::string_view name) noexcept;
    void applyTracks(const AnimatorState& state);
    void bindTrackTargets(const AnimatorState& state);
    /// Reports a designer's slip with one of the state's tracks once per animator and controller.
    void reportTrackOnce(std::size_t track, std::string_view what);
    /// Seconds into the current pass of the state.
    [[nodiscard]] float stateSeconds(const AnimatorState& state) const noexcept;
    void enterState(int index, double startTicks);
    [[nodiscard]] const AnimatorState* currentState() noexcept;
    Param* find(std::string_view name) noexcept;
    /// The parameter to set, created when missing; null (and one error) when its type differs.
    Param* paramToSet(std::string_view name, AnimatorParameterType type);
    /// The parameter to read; null when missing, or (with one error) when its type differs.
    const Param* paramToGet(std::string_view name, AnimatorParameterType type);
    void fireEvents(const AnimatorState& state, double from, double to, bool includeStart);
    void dispatch(const AnimatorState& state, const AnimEvent& event);

    std::vector<Param> params_;
    std::vector<Ref<Transform>> trackTargets_; // per track of the current state, bound on its first step
    std::vector<std::uint64_t> reportedTracks_;
    bool targetsBound_ = false;
    ObjectId boundController_;
    int stateIndex_ = -1;
    double timeTicks_ = 0; // state time in ticks of state time (speed applied)
    std::uint32_t playSerial_ = 0;
    bool entering_ = false;
    bool visible_ = true;
    bool reportedSpeed_ = false;
    // Its place on the animator service's list while enabled.
    friend class AnimatorService;
    static constexpr std::size_t kNotStepped = static_cast<std::size_t>(-1);
    std::size_t serviceSlot_ = kNotStepped;
};

} // namespace furrow
