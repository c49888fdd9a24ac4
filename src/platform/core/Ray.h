#pragma once
// A half-line in world space: ray casts, camera rays and particle jets share it, so it lives in
// core (physics and rendering both depend on it, never on each other for it).

#include "platform/core/Math.h"

namespace furrow {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1}; // unit length

    Ray() = default;
    /// A ray from `from` along `towards` (normalised here; a zero vector leaves +Z).
    Ray(Vec3 from, Vec3 towards) noexcept;

    [[nodiscard]] Vec3 GetPoint(float distance) const noexcept { return origin + direction * distance; }
};

} // namespace furrow
