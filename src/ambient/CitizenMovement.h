#pragma once
// A bystander that patrols between where it stands when enabled and that point + `b`: half a
// second after it is enabled it walks the forward leg (`deltaTime` seconds, Linear, each axis its
// own tween), turns about the vertical by half a turn in one second, waits two seconds from the
// leg's end, walks the return leg back by `b`, turns, waits, and so on for as long as it lives.
//
// Legs run in the walker's parent space: `a` is the local position a leg starts from and the leg
// ends at `a` ± `b` in the same space, so a walker under a placed level root patrols where it was
// put. Disabling it stops its motion (a leg cut short ends the patrol); a leg already scheduled
// still runs. Enabling it again starts one patrol afresh: the leg scheduled before is cancelled.

#include "platform/core/Declare.h"
#include "platform/tween/Tween.h"

#include <array>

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

    /// Walks the next leg now, then turns and schedules the one after (scheduled by the walker
    /// itself; a leg begun by hand replaces the one under way).
    void NextLeg();

    void OnEnable() override;
    void OnDisable() override;

private:
    /// One leg: walk to its end, turn, and schedule the next leg two seconds after arriving.
    Routine Leg();

    InvokeId nextLeg_;
    RoutineId leg_;
    bool forward_ = true;
    std::array<Tween, 3> legTweens_{};
};

} // namespace furrow
