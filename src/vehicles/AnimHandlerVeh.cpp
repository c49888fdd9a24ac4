#include "vehicles/AnimHandlerVeh.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/CarController.h"
#include "vehicles/SpeedAnimation.h"

namespace furrow {

FURROW_REGISTER(AnimHandlerVeh)

void AnimHandlerVeh::declare(ClassBuilder<AnimHandlerVeh>& c) {
    c.field<&AnimHandlerVeh::vehSpeed>("vehSpeed")
        .field<&AnimHandlerVeh::animString>("animString")
        .field<&AnimHandlerVeh::obj_1>("obj_1")
        .field<&AnimHandlerVeh::obj_2>("obj_2")
        .field<&AnimHandlerVeh::obj_3>("obj_3")
        .field<&AnimHandlerVeh::myVeh>("myVeh")
        .field<&AnimHandlerVeh::setDrag>("setDrag");
}

void AnimHandlerVeh::Start() {
    myVeh = GetComponent<CarController>();
    if (myVeh.get() == nullptr) {
        engine().error("AnimHandlerVeh on '{}': no CarController beside it", gameObject().path());
    }
    if (!(vehSpeed > 0)) {
        engine().error("AnimHandlerVeh on '{}': vehSpeed {} must be above 0", gameObject().path(), vehSpeed);
    }
}

void AnimHandlerVeh::Update() {
    const CarController* car = myVeh.get();
    if (car == nullptr || !(vehSpeed > 0)) {
        return;
    }
    animateWithSpeed(*car, vehSpeed, animString, {obj_1, obj_2, obj_3});
}

} // namespace furrow
