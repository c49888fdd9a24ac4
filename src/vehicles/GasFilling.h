#pragma once
// The fill step of a car's fuel station button, beside the car's Car_Constrols, which it finds
// when it starts. The car's own `fillValue` is what a press adds.

#include "platform/core/Declare.h"

namespace furrow {

class Car_Constrols;

class GasFilling final : public Behaviour {
    FURROW_CLASS(GasFilling, Behaviour)
    static void declare(ClassBuilder<GasFilling>& c);

    Ref<GameObject> myBtn;
    Ref<Car_Constrols> veh;
    float fill = 0;
    float fillValue = 0.15f;

    void Start() override;
};

} // namespace furrow
