/*
 * Turns a vehicle's speed into a ratio and passes it to several animators.
 */
#include "vehicles/SpeedAnimation.h"

#include "platform/anim/Animator.h"
#include "platform/vehicle/CarController.h"

namespace furrow {

void animateWithSpeed(const CarController& car, float fullSpeed, std::string_view parameter,
                      std::initializer_list<Ref<Animator>> animators) {
    // Not clamped: a speed of 50 with a `fullSpeed` of 25 gives 2.
    const float value = car.speed / fullSpeed;
    for (const Ref<Animator>& runner : animators) {
        if (Animator* animator = runner.get()) {
            animator->SetFloat(parameter, value);
        }
    }
}

} // namespace furrow
