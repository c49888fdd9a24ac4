#pragma once
// A box collider: `center` and `size` in the object's local space; it turns and scales with the
// object (an oriented box).

#include "platform/physics/Collider.h"

namespace furrow {

class BoxCollider final : public Collider {
    FURROW_CLASS(BoxCollider, Collider)
    static void declare(ClassBuilder<BoxCollider>& c);

    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

    [[nodiscard]] Shape worldShape() const noexcept override;

    /// Sets the box to the given local bounds.
    void FitToBounds(Vec3 boundsCenter, Vec3 boundsSize) noexcept;
    /// Fits the box around the renderers of this object and its children (their local bounds,
    /// taken into this object's space); keeps the box as it is when there is none.
    void FitToRenderers() noexcept;
};

} // namespace furrow
