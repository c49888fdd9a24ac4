/*
 * Polls the cart's speed every frame and turns it into animator parameters, with the driver
 * depending on the speed and the passenger not.
 */
#include "character/HumanCart.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/CarController.h"

namespace furrow {

FURROW_REGISTER(HumanCart)

namespace {

constexpr float kMovingSpeed = 2;
constexpr int kRidingCode = 7;

} // namespace

void HumanCart::declare(ClassBuilder<HumanCart>& c) {
    c.fields<&HumanCart::myVeh, &HumanCart::char_1, &HumanCart::char_2, &HumanCart::AnimString>();
}

void HumanCart::Start() {
    myVeh = GetComponent<CarController>();
    // Reported once here; Update then passes over the driver silently and still serves the
    // passenger.
    if (myVeh.get() == nullptr) {
        engine().error("HumanCart on '{}': no CarController on the object", gameObject().path());
    }
}

void HumanCart::Update() {
    const CarController* cart = myVeh.get();
    // The comparison is strict: exactly 2 does not count, 2.1 does.
    if (cart != nullptr && cart->speed > kMovingSpeed) {
        if (Animator* driver = char_1.get()) {
            driver->SetInteger(AnimString, kRidingCode);
        }
    }
    if (Animator* passenger = char_2.get()) {
        // The integer code is converted to 7.0, since this parameter is a float.
        passenger->SetFloat(AnimString, kRidingCode);
    }
}

} // namespace furrow
