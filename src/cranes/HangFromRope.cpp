#include "cranes/HangFromRope.h"

#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(HangFromRope)

void HangFromRope::declare(ClassBuilder<HangFromRope>& c) {
    c.field<&HangFromRope::rope>("rope", FieldFlags::Required).field<&HangFromRope::ropeEnd>("ropeEnd");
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
        if (!reported_) {
            reported_ = true;
            engine().error("HangFromRope on '{}': rope is not set", gameObject().path());
        }
        return;
    }
    transform().setPosition(from->TransformPoint(ropeEnd));
    transform().setRotation(from->rotation());
}

} // namespace furrow
