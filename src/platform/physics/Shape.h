#pragma once
// World-space collider shapes and the tests between them: overlap with penetration (narrow phase),
// ray intersection and closest points. A sphere is a capsule whose segment has no length, so
// spheres and capsules ("round" shapes) share one set of tests; boxes are oriented (OBB).

#include "platform/core/Math.h"
#include "platform/core/Ray.h"

#include <optional>

namespace furrow {

struct Aabb {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    [[nodiscard]] bool overlaps(const Aabb& other) const noexcept {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
               min.z <= other.max.z && other.min.z <= max.z;
    }
    [[nodiscard]] bool contains(const Aabb& inner) const noexcept {
        return min.x <= inner.min.x && min.y <= inner.min.y && min.z <= inner.min.z && inner.max.x <= max.x &&
               inner.max.y <= max.y && inner.max.z <= max.z;
    }
};

struct Shape {
    enum class Kind { Box, Round };
    Kind kind = Kind::Box;
    Vec3 center{0, 0, 0};
    // Box: unit axes and half sizes along them.
    Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    // Round: the points within `radius` of the segment p0-p1.
    Vec3 p0{0, 0, 0};
    Vec3 p1{0, 0, 0};
    float radius = 0;

    [[nodiscard]] static Shape box(Vec3 center, Quat rotation, Vec3 halfExtents) noexcept;
    [[nodiscard]] static Shape round(Vec3 p0, Vec3 p1, float radius) noexcept;

    [[nodiscard]] Aabb bounds() const noexcept;
    /// A box that holds the shape however it turns about its middle (a cube around the sphere
    /// that holds it).
    [[nodiscard]] Aabb turningBounds() const noexcept;
    /// The point of the shape nearest to `point` (the point itself when inside).
    [[nodiscard]] Vec3 closestPoint(Vec3 point) const noexcept;
};

/// How two shapes overlap: `depth` > 0 is penetration, <= 0 the gap (only reported up to a small
/// distance). `normal` points from the first shape towards the second: moving the second by
/// normal * depth separates them.
struct ShapeContact {
    Vec3 normal{0, 1, 0};
    float depth = 0;
    Vec3 point{0, 0, 0};
};

/// The contact of two shapes, or nullopt when they are further apart than `margin`.
[[nodiscard]] std::optional<ShapeContact> shapeContact(const Shape& a, const Shape& b, float margin) noexcept;

struct ShapeHit {
    float distance = 0;
    Vec3 normal{0, 0, 0};
};

/// Where the ray enters the shape within `maxDistance`; a ray that starts inside does not hit it.
[[nodiscard]] std::optional<ShapeHit> shapeRaycast(const Shape& shape, const Ray& ray,
                                                   float maxDistance) noexcept;

} // namespace furrow
