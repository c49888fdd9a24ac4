/*
 * Gives a box in local space its oriented world shape and can refit that box around renderers.
 * Refitting gathers corners in local space, then hands the result to FitToBounds, which stores it
 * and reports the change.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

#include <limits>

namespace furrow {

FURROW_REGISTER(BoxCollider)

void BoxCollider::declare(ClassBuilder<BoxCollider>& c) {
    c.touchingField<&BoxCollider::center, shapeTouched>().touchingField<&BoxCollider::size, shapeTouched>();
}

Shape BoxCollider::worldShape() const noexcept {
    const Transform& t = transform();
    // Half extents: size 2 under scale 3 gives 2 * 3 * 0.5 = 3.
    return Shape::box(t.TransformPoint(center), t.rotation(), size * t.lossyScale() * 0.5f);
}

void BoxCollider::FitToBounds(Vec3 boundsCenter, Vec3 boundsSize) noexcept {
    center = boundsCenter;
    size = glm::abs(boundsSize);
    // Direct writes bypass the declaration's hook, so without this a still collider would keep its
    // old shape.
    shapeChanged();
}

void BoxCollider::FitToRenderers() noexcept {
    Vec3 low{std::numeric_limits<float>::max()};
    Vec3 high{-std::numeric_limits<float>::max()};
    bool any = false;
    const Transform& own = transform();
    for (const Renderer* renderer : gameObject().GetComponentsInChildren<Renderer>(true)) {
        const Transform& from = renderer->transform();
        const Vec3 half = renderer->boundsSize * 0.5f;
        for (int corner = 0; corner < 8; ++corner) {
            // Bits 0, 1 and 2 pick the sign on X, Y and Z: corner 5 gives (+, -, +).
            const Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
            const Vec3 local =
                own.InverseTransformPoint(from.TransformPoint(renderer->boundsCenter + half * sign));
            low = glm::min(low, local);
            high = glm::max(high, local);
        }
        any = true;
    }
    if (any) {
        FitToBounds((low + high) * 0.5f, high - low);
    }
}

} // namespace furrow
