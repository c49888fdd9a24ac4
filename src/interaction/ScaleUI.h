#pragma once
// A UI scaling setting kept for the scenes that carry it; it does nothing.

#include "platform/core/Declare.h"

namespace furrow {

class ScaleUI final : public Behaviour {
    FURROW_CLASS(ScaleUI, Behaviour)
    static void declare(ClassBuilder<ScaleUI>& c);

    float scale = 0;
    float time = 0;
};

} // namespace furrow
