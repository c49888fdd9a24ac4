/*
 * Builds a plane from a direction and a point, and solves for where a ray's signed distance to it
 * falls to zero.
 */
#include "platform/physics/Plane.h"

#include <cmath>

namespace furrow {

Plane::Plane(Vec3 inNormal, Vec3 point) noexcept {
    const float length = glm::length(inNormal);
    if (length > 0 && std::isfinite(length)) {
        normal = inNormal / length;
    }
    distance = -glm::dot(normal, point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const noexcept {
    const float along = glm::dot(ray.direction, normal);
    const float from = GetDistanceToPoint(ray.origin);
    if (std::abs(along) < 1e-6f) {
        enter = 0;
        return false;
    }
    // An origin 5 above with `along` -0.5 gives 10.
    enter = -from / along;
    return enter > 0;
}

} // namespace furrow
