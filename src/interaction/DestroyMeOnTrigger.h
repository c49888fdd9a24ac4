#pragma once
// The start of an endless conveyor belt: each "Belt" segment that leaves this volume is replaced
// by a new one at `newBeltPos`, under `beltLength`. Segments are never removed here; the segment
// template carries its own mover and lifetime, which keeps the belt's length bounded.

#include "platform/core/Declare.h"

namespace furrow {

class DestroyMeOnTrigger final : public Behaviour {
    FURROW_CLASS(DestroyMeOnTrigger, Behaviour)
    static void declare(ClassBuilder<DestroyMeOnTrigger>& c);

    Ref<GameObject> newBelt;
    Ref<Transform> newBeltPos;
    Ref<GameObject> beltLength;

    void OnTriggerExit(Collider* other) override;
};

} // namespace furrow
