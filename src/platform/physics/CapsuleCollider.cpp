/*
 * Builds the capsule's world shape as a segment with a radius around it, the segment's ends drawn
 * in from the tips by that radius.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

namespace furrow {

FURROW_REGISTER(CapsuleCollider)

void CapsuleCollider::declare(ClassBuilder<CapsuleCollider>& c) {
    c.touchingField<&CapsuleCollider::center, shapeTouched>()
        .touchingField<&CapsuleCollider::radius, shapeTouched>()
        .touchingField<&CapsuleCollider::height, shapeTouched>()
        .touchingField<&CapsuleCollider::direction, shapeTouched>();
}

Shape CapsuleCollider::worldShape() const noexcept {
    const Transform& t = transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    // An out-of-range direction is read as Y, the default, rather than indexing past the axes.
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    // Of the two axes across the capsule the larger scale wins, since the cross-section stays
    // round.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float worldRadius = radius * across;
    // Height 2 and radius 0.5 at scale 1 give 1 - 0.5 = 0.5; height 0.5 would give -0.25, held at
    // 0 so both ends meet.
    const float halfSegment = std::max(height * scale[axis] * 0.5f - worldRadius, 0.0f);
    Vec3 localAxis{0, 0, 0};
    localAxis[axis] = 1;
    const Vec3 at = t.TransformPoint(center);
    const Vec3 along = t.rotation() * localAxis * halfSegment;
    return Shape::round(at - along, at + along, worldRadius);
}

} // namespace furrow
