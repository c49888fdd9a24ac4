#pragma once
// What draws an object, as state: enabled, its material, and the local bounds of what it draws
// (used to fit box colliders). Nothing is drawn.

#include "platform/core/Component.h"
#include "platform/core/Declare.h"
#include "platform/render/Material.h"

namespace furrow {

class Renderer : public Behaviour {
    FURROW_CLASS(Renderer, Behaviour)
    static void declare(ClassBuilder<Renderer>& c);

    Ref<Material> material;
    Vec3 boundsCenter{0, 0, 0}; // local space
    Vec3 boundsSize{1, 1, 1};
};

} // namespace furrow
