#pragma once
// A rotation setting kept for the scenes that carry it; it does nothing.

#include "platform/core/Declare.h"

namespace furrow {

class DoRotate final : public Behaviour {
    FURROW_CLASS(DoRotate, Behaviour)
    static void declare(ClassBuilder<DoRotate>& c);

    Vec3 rot{0, 0, 0};
};

} // namespace furrow
