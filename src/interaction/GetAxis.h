#pragma once
// A joystick test object: every frame it stands at (h x range, 0, 0) for the on-screen axis
// "Horizontal" h, and logs "ABC:" with h to two decimals.

#include "platform/core/Declare.h"

namespace furrow {

class GetAxis final : public Behaviour {
    FURROW_CLASS(GetAxis, Behaviour)
    static void declare(ClassBuilder<GetAxis>& c);

    float range = 0;
    /// A screen label kept for the scenes that set it; nothing is written to it.
    Ref<GameObject> text;

    void Update() override;
};

} // namespace furrow
