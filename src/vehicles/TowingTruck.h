#pragma once
// A scripted tow truck of a rescue scene: placed on its start point, it drives to its destination
// in one eased move and disappears.

#include "platform/core/Declare.h"

namespace furrow {

class TowingTruck final : public Behaviour {
    FURROW_CLASS(TowingTruck, Behaviour)
    static void declare(ClassBuilder<TowingTruck>& c);

    /// The start point: its world position and rotation are the truck's at start.
    Ref<GameObject> position_1;
    /// The world position the truck drives to (a destination, despite its name).
    Vec3 moveDirection{0, 0, 0};
    /// Seconds the drive takes.
    float moveTime = 0;

    /// The drive to `moveDirection` (InOutSine), after which the truck is switched off.
    Routine RescueAnimation();

    void Start() override;
    void OnDisable() override;
};

} // namespace furrow
