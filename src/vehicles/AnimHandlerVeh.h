#pragma once
// Drives a float animation parameter of up to three animation controllers (animals pulling a
// cart, riders) from the vehicle's speed every frame: the parameter reads 1 at `vehSpeed` km/h.

#include "platform/core/Declare.h"

#include <string>

namespace furrow {

class Animator;
class CarController;

class AnimHandlerVeh final : public Behaviour {
    FURROW_CLASS(AnimHandlerVeh, Behaviour)
    static void declare(ClassBuilder<AnimHandlerVeh>& c);

    float vehSpeed = 25;
    std::string animString;
    Ref<Animator> obj_1;
    Ref<Animator> obj_2;
    Ref<Animator> obj_3;
    Ref<CarController> myVeh;
    /// Declared for the scenes that set it; nothing here reads it.
    float setDrag = 0;

    void Start() override;
    void Update() override;
};

} // namespace furrow
