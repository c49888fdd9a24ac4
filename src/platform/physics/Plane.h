#pragma once
// An infinite plane, as the dragging stations use one: the plane through a picked object facing the
// camera, which the pointer's ray meets where the object is dragged to.

#include "platform/core/Math.h"
#include "platform/core/Ray.h"

namespace furrow {

struct Plane {
    Vec3 normal{0, 1, 0}; // unit length
    float distance =
        0; // from the origin along the normal, signed: dot(normal, p) + distance == 0 on the plane

    Plane() = default;
    /// The plane through `point` facing `inNormal` (normalised here; a zero vector leaves +Y).
    Plane(Vec3 inNormal, Vec3 point) noexcept;

    /// Where along `ray` it meets the plane: true, with `enter` set, only when the meeting point lies
    /// ahead of the ray's origin. A ray parallel to the plane never meets it (enter 0); a ray that
    /// would meet it behind its origin gets false with `enter` negative.
    bool Raycast(const Ray& ray, float& enter) const noexcept;
    /// Signed distance of `point` from the plane, positive on the side the normal faces.
    [[nodiscard]] float GetDistanceToPoint(Vec3 point) const noexcept {
        return glm::dot(normal, point) + distance;
    }
    [[nodiscard]] bool GetSide(Vec3 point) const noexcept { return GetDistanceToPoint(point) > 0; }
    [[nodiscard]] Vec3 ClosestPointOnPlane(Vec3 point) const noexcept {
        return point - normal * GetDistanceToPoint(point);
    }
};

} // namespace furrow
