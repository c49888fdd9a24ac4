#pragma once
// A half-line in world space, used by ray casts, cameras and particle jets.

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
