/*
 * Places the object outright from the axis every frame, so y and z stay 0 and other movement is
 * overwritten.
 */
#include "interaction/GetAxis.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace furrow {

FURROW_REGISTER(GetAxis)

void GetAxis::declare(ClassBuilder<GetAxis>& c) {
    c.fields<&GetAxis::range, &GetAxis::text>();
}

void GetAxis::Update() {
    const float h = Input::GetAxis("Horizontal");
    transform().setPosition({h * range, 0, 0});
    engine().log("ABC:{:.2f}", h);
}

} // namespace furrow
