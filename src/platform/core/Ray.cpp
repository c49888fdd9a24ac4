/*
 * Scales the direction to unit length; a zero vector skips the division, which would give NaN, and
 * keeps the default direction.
 */
#include "platform/core/Ray.h"

namespace furrow {

Ray::Ray(Vec3 from, Vec3 towards) noexcept
    : origin(from) {
    const float length = glm::length(towards);
    if (length > 0) {
        direction = towards / length;
    }
}

} // namespace furrow
