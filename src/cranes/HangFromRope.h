#pragma once
// Keeps a hook at the end of its rope. The rope's length is its local Y scale; a hook parented to
// the rope would be stretched with it, and so would every load it carries. Instead the hook stays
// outside the rope and is put at the rope's end, turned with the rope, every physics step and
// again after each frame's motion.

#include "platform/core/Declare.h"

namespace furrow {

class HangFromRope final : public Behaviour {
    FURROW_CLASS(HangFromRope, Behaviour)
    static void declare(ClassBuilder<HangFromRope>& c);

    /// The rope this object hangs from.
    Ref<Transform> rope;
    /// The rope's end in the rope's own space, before its scale: (0, -1, 0) for a rope one unit
    /// long at scale 1, hanging down from its pivot.
    Vec3 ropeEnd{0, -1, 0};

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void follow();
};

} // namespace furrow
