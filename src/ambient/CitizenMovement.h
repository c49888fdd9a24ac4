#pragma once
// A bystander that patrols between where it stands when enabled and that point + `b`: half a
// second after it is enabled it walks the forward leg (`deltaTime` seconds, Linear, each axis its
// own tween), turns about the vertical by half a turn in one second, waits two seconds from the
// leg's end, walks the return leg back by `b`, turns, waits, and so on for as long as it lives.
//
// Legs run in the walker's parent space: `a` is the local position a leg starts from and the leg
// ends at `a` ± `b` in the same space, so a walker under a placed level root patrols where it was
// put. Disabling it stops its motion; a leg already scheduled still runs. Enabling it again starts
// one chain afresh: a leg scheduled before that enable finds itself stale and does nothing.

#include "platform/core/Clock.h"
#include "platform/core/Declare.h"
#include "platform/tween/Tween.h"

#include <array>
#include <cstdint>
#include <vector>

namespace furrow {

class CitizenMovement final : public Behaviour {
    FURROW_CLASS(CitizenMovement, Behaviour)
    static void declare(ClassBuilder<CitizenMovement>& c);

    /// Local position at the start of the current leg.
    Vec3 a{0, 0, 0};
    /// The offset of one leg.
    Vec3 b{0, 0, 0};
    /// Seconds one leg takes.
    float deltaTime = 5;

    /// Starts the leg that is due (scheduled by the walker itself).
    void NextLeg();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct ScheduledLeg {
        Ticks due = 0;
        std::uint32_t chain = 0;
    };

    void scheduleLeg(float delaySeconds);
    void walkLeg();
    void legEnded(std::uint32_t chain);

    /// Bumped on every enable; legs and leg ends of an older chain do nothing.
    std::uint32_t chain_ = 0;
    /// Legs waiting for their delayed call, in the order they were scheduled.
    std::vector<ScheduledLeg> scheduled_;
    bool forward_ = true;
    std::array<Tween, 3> legTweens_{};
};

} // namespace furrow
