#pragma once
// A sphere collider: `center` in local space; the radius grows with the largest axis of the
// object's scale.

#include "platform/physics/Collider.h"

namespace furrow {

class SphereCollider final : public Collider {
    FURROW_CLASS(SphereCollider, Collider)
    static void declare(ClassBuilder<SphereCollider>& c);

    Vec3 center{0, 0, 0};
    float radius = 0.5f;

    [[nodiscard]] Shape worldShape() const noexcept override;
};

} // namespace furrow
