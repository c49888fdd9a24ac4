/*
 * Gives the sphere in world space and ties edits of its two fields to shapeTouched.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

namespace furrow {

FURROW_REGISTER(SphereCollider)

void SphereCollider::declare(ClassBuilder<SphereCollider>& c) {
    c.touchingField<&SphereCollider::center, shapeTouched>()
        .touchingField<&SphereCollider::radius, shapeTouched>();
}

Shape SphereCollider::worldShape() const noexcept {
    const Transform& t = transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    const Vec3 at = t.TransformPoint(center);
    // Scale (2, -3, 1) turns radius 0.5 into 1.5; abs keeps mirrored axes positive.
    return Shape::round(at, at, radius * std::max({scale.x, scale.y, scale.z}));
}

} // namespace furrow
