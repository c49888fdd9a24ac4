/*
 * Applies a designer's choice of animation to the Animator on the same object each time the
 * component is enabled. OnEnable finds the Animator, sets its speed and culling, then has
 * citizenAnimCode turn the chosen state into the number written to the parameter. SetIdle relies
 * on the Animator that OnEnable stored.
 */
#include "ambient/CitizenAnimControl.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

#include <array>

namespace furrow {

FURROW_REGISTER(CitizenAnimControl)

namespace {

using State = CitizenAnimControl::myEnum;

// Names and values must match myEnum one for one; a new state needs an entry here and a larger
// array size.
constexpr std::array<EnumEntry, 32> kStates{{
    {"idle", 0},
    {"fall", 1},
    {"wave", 2},
    {"sitting", 3},
    {"death", 4},
    {"runningJump", 5},
    {"standingJump", 6},
    {"idleCheckTime", 7},
    {"idleLeaningWall", 8},
    {"idleSmoking", 9},
    {"idleSexyDance", 10},
    {"idleWipeMouth", 11},
    {"walking", 12},
    {"running", 13},
    {"handWaving", 14},
    {"Injured", 15},
    {"climbing_Ladder", 16},
    {"typing", 17},
    {"talking", 18},
    {"walkTalkingPhone", 19},
    {"chairSitting", 20},
    {"fightingIdle", 21},
    {"handshake", 22},
    {"driving", 23},
    {"handsForward", 24},
    {"sittingTalk", 25},
    {"buttonPress", 26},
    {"digging", 27},
    {"handRaising", 28},
    {"sittingCheering", 29},
    {"peging", 30},
    {"pointing", 31},
}};

} // namespace

std::span<const EnumEntry> enumEntries(State) noexcept {
    return kStates;
}

// Most states keep their own value; the rest are shifted around walking and the gap at 23. For
// example, idleCheckTime 7 gives 8, idleWipeMouth 11 gives 12, walking 12 gives 7, running stays
// 13, driving 23 gives 24 and pointing 31 gives 32.
std::optional<int> citizenAnimCode(State state) noexcept {
    const int value = static_cast<int>(state);
    // The upper bound relies on pointing being the last state in the enum.
    if (value < 0 || value > static_cast<int>(State::pointing)) {
        return std::nullopt;
    }
    // The animation assets hold the idle variants after walking, and no state for code 23.
    if (state == State::walking) {
        return kCitizenWalking;
    }
    if ((value >= static_cast<int>(State::idleCheckTime) &&
         value <= static_cast<int>(State::idleWipeMouth)) ||
        value >= static_cast<int>(State::driving)) {
        return value + 1;
    }
    return value;
}

void CitizenAnimControl::declare(ClassBuilder<CitizenAnimControl>& c) {
    c.fields<&CitizenAnimControl::myAnim, &CitizenAnimControl::animParameter, &CitizenAnimControl::speed,
             &CitizenAnimControl::loop, &CitizenAnimControl::animationState>()
        .methods<&CitizenAnimControl::SetIdle>();
}

void CitizenAnimControl::OnEnable() {
    // Replaces any Animator assigned earlier with the one on this object.
    myAnim = GetComponent<Animator>();
    Animator* animator = myAnim.get();
    if (animator == nullptr) {
        engine().error("CitizenAnimControl on '{}': no Animator on the object", gameObject().path());
        return;
    }
    animator->speed = speed;
    // When loop is off, the Animator keeps the culling mode it already has.
    if (loop) {
        animator->cullingMode = AnimatorCullingMode::CullCompletely;
    }
    // A state outside the list has no code, and the parameter is then left untouched.
    if (const std::optional<int> code = citizenAnimCode(animationState)) {
        animator->SetInteger(animParameter, *code);
    }
}

// Leaves animationState as it is, so the next enabling writes the chosen animation again.
void CitizenAnimControl::SetIdle() {
    if (Animator* animator = myAnim.get()) {
        animator->SetInteger(animParameter, 0);
    } else {
        engine().error("CitizenAnimControl on '{}': no Animator to set idle", gameObject().path());
    }
}

} // namespace furrow
