#pragma once
// A capsule collider: a cylinder with half-sphere ends along one local axis (`direction` 0 = X,
// 1 = Y, 2 = Z). `height` is the full length, ends included; a height below twice the radius
// leaves a sphere.

#include "platform/physics/Collider.h"

namespace furrow {

class CapsuleCollider final : public Collider {
    FURROW_CLASS(CapsuleCollider, Collider)
    static void declare(ClassBuilder<CapsuleCollider>& c);

    Vec3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 2;
    int direction = 1;

    [[nodiscard]] Shape worldShape() const noexcept override;
};

} // namespace furrow
