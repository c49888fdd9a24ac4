#pragma once
// Puts a bystander into one fixed animation: when enabled it sets its Animator's speed, lets it
// stop animating while off screen (`loop`), and writes the code of `animationState` into the
// integer parameter "CitizenAnim". The codes are shared with every character of the game (the
// kitchen and the loading station write them too): see citizenAnimCode.

#include "platform/core/Declare.h"

#include <optional>
#include <span>
#include <string>

namespace furrow {

class Animator;

/// The integer animator parameter that selects a character's animation by code.
inline constexpr std::string_view kCitizenAnim = "CitizenAnim";
/// Codes of "CitizenAnim" the game writes by number.
inline constexpr int kCitizenWalking = 7;
inline constexpr int kCitizenButtonPress = 27;

class CitizenAnimControl final : public Behaviour {
    FURROW_CLASS(CitizenAnimControl, Behaviour)
    static void declare(ClassBuilder<CitizenAnimControl>& c);

    /// The animations a designer picks from. Their order is not the order of the codes.
    enum class myEnum : int {
        idle,
        fall,
        wave,
        sitting,
        death,
        runningJump,
        standingJump,
        idleCheckTime,
        idleLeaningWall,
        idleSmoking,
        idleSexyDance,
        idleWipeMouth,
        walking,
        running,
        handWaving,
        Injured,
        climbing_Ladder,
        typing,
        talking,
        walkTalkingPhone,
        chairSitting,
        fightingIdle,
        handshake,
        driving,
        handsForward,
        sittingTalk,
        buttonPress,
        digging,
        handRaising,
        sittingCheering,
        peging,
        pointing,
    };
    friend std::span<const EnumEntry> enumEntries(myEnum) noexcept;

    Ref<Animator> myAnim;
    std::string animParameter{kCitizenAnim};
    float speed = 1;
    /// Stop animating completely while the character is off screen.
    bool loop = false;
    myEnum animationState = myEnum::idle;

    /// Back to the idle animation (code 0); bound to animation and UI events.
    void SetIdle();

    void OnEnable() override;
};

/// The "CitizenAnim" code that shows `state`; none for a value outside the list.
[[nodiscard]] std::optional<int> citizenAnimCode(CitizenAnimControl::myEnum state) noexcept;

} // namespace furrow
