#pragma once
// On a drivable cart with two people: once the cart moves faster than 2 (the controller's speed
// unit, km/h) the driver's int parameter `AnimString` shows code 7; the passenger's float
// parameter of that name is 7 every frame. Nothing sets them back when the cart stops.

#include "platform/core/Declare.h"

#include <string>

namespace furrow {

class Animator;
class CarController;

class HumanCart final : public Behaviour {
    FURROW_CLASS(HumanCart, Behaviour)
    static void declare(ClassBuilder<HumanCart>& c);

    /// The cart's controller, taken at start from the same object.
    Ref<CarController> myVeh;
    Ref<Animator> char_1;
    Ref<Animator> char_2;
    std::string AnimString;

    void Start() override;
    void Update() override;
};

} // namespace furrow
