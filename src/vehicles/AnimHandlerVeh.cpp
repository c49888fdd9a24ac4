/*
 * Start looks up the CarController on the same object and checks the reference speed; Update then
 * passes both, with the parameter name and the three animators, to animateWithSpeed.
 */
#include "vehicles/AnimHandlerVeh.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/CarController.h"
#include "vehicles/SpeedAnimation.h"

namespace furrow {

FURROW_REGISTER(AnimHandlerVeh)

void AnimHandlerVeh::declare(ClassBuilder<AnimHandlerVeh>& c) {
    c.fields<&AnimHandlerVeh::vehSpeed, &AnimHandlerVeh::animString, &AnimHandlerVeh::obj_1,
             &AnimHandlerVeh::obj_2, &AnimHandlerVeh::obj_3, &AnimHandlerVeh::myVeh,
             &AnimHandlerVeh::setDrag>();
}

void AnimHandlerVeh::Start() {
    myVeh = GetComponent<CarController>();
    if (myVeh.get() == nullptr) {
        engine().error("AnimHandlerVeh on '{}': no CarController beside it", gameObject().path());
    }
    // Written as a negated comparison so that NaN is rejected along with zero and negative speeds.
    if (!(vehSpeed > 0)) {
        engine().error("AnimHandlerVeh on '{}': vehSpeed {} must be above 0", gameObject().path(), vehSpeed);
    }
}

void AnimHandlerVeh::Update() {
    const CarController* car = myVeh.get();
    // The same conditions Start reported, tested silently here to avoid an error every frame.
    if (car == nullptr || !(vehSpeed > 0)) {
        return;
    }
    animateWithSpeed(*car, vehSpeed, animString, {obj_1, obj_2, obj_3});
}

} // namespace furrow
