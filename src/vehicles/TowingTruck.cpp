/*
 * Places the truck, then runs its single tweened drive as a routine that Start launches. Placement
 * comes first because the move begins from wherever the truck stands.
 */
#include "vehicles/TowingTruck.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

namespace furrow {

FURROW_REGISTER(TowingTruck)

void TowingTruck::declare(ClassBuilder<TowingTruck>& c) {
    c.fields<&TowingTruck::position_1, &TowingTruck::moveDirection, &TowingTruck::moveTime>()
        .methods<&TowingTruck::RescueAnimation>();
}

void TowingTruck::Start() {
    if (GameObject* start = required<&TowingTruck::position_1>()) {
        transform().setPosition(start->transform().position());
        transform().setEulerAngles(start->transform().eulerAngles());
    }
    StartCoroutine(RescueAnimation());
}

Routine TowingTruck::RescueAnimation() {
    co_await tweens(*this).moveTo(transform(), moveDirection, moveTime).setEase(Ease::InOutSine);
    // Switching off also runs OnDisable.
    gameObject().SetActive(false);
}

void TowingTruck::OnDisable() {
    // Ends the move when the truck is switched off in mid-drive, so no tween is left working on
    // its transform.
    tweens(*this).killTweensOf(transform());
}

} // namespace furrow
