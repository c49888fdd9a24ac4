#pragma once
// A light, as state: colour and intensity.

#include "platform/core/Component.h"
#include "platform/core/Declare.h"

namespace furrow {

class Light final : public Behaviour {
    FURROW_CLASS(Light, Behaviour)
    static void declare(ClassBuilder<Light>& c);

    float intensity = 1;
    Color color;
};

} // namespace furrow
