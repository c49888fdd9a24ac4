/*
 * Places this object at the rope's end and gives it the rope's rotation when enabled, in each
 * physics step and after each frame's updates. Nothing is kept between calls.
 */
#include "cranes/HangFromRope.h"

namespace furrow {

FURROW_REGISTER(HangFromRope)

void HangFromRope::declare(ClassBuilder<HangFromRope>& c) {
    c.field<&HangFromRope::rope>(FieldFlags::Required).field<&HangFromRope::ropeEnd>();
}

void HangFromRope::Start() {
    // Named once; without a rope the hook stays where it is.
    static_cast<void>(required<&HangFromRope::rope>());
}

void HangFromRope::OnEnable() {
    follow();
}

void HangFromRope::FixedUpdate() {
    follow();
}

void HangFromRope::LateUpdate() {
    follow();
}

void HangFromRope::follow() {
    const Transform* from = rope.get();
    if (from == nullptr) {
        return;
    }
    // TransformPoint applies the rope's scale: with ropeEnd (0, -1, 0) and a Y scale of 5, the
    // hook sits five units from the pivot.
    transform().setPosition(from->TransformPoint(ropeEnd));
    transform().setRotation(from->rotation());
}

} // namespace furrow
