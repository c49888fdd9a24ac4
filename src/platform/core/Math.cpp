#include "platform/core/Math.h"

#include <cmath>

namespace furrow {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;
} // namespace

Quat quatAngleAxis(float degrees, Vec3 axis) noexcept {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat quatFromEuler(Vec3 degrees) noexcept {
    // Applied to a vector: z first, then x, then y, so the product reads y * x * z.
    return quatAngleAxis(degrees.y, kUp) * quatAngleAxis(degrees.x, kRight) *
           quatAngleAxis(degrees.z, kForward);
}

float wrapDegrees360(float degrees) noexcept {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative number plus 360 rounds to 360 itself.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

float shortestDeltaDegrees(float from, float to) noexcept {
    float delta = wrapDegrees360(to - from);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

Vec3 eulerFromQuat(Quat q) noexcept {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row]. The matrix is Ry * Rx * Rz.
    const float m02 = m[2][0], m12 = m[2][1], m22 = m[2][2];
    const float m10 = m[0][1], m11 = m[1][1];
    const float m00 = m[0][0], m20 = m[0][2];
    const float sinX = glm::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0;
    float z = 0;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; roll is taken as 0.
        y = std::atan2(-m20, m00);
    }
    return {wrapDegrees360(x * kRadToDeg), wrapDegrees360(y * kRadToDeg), wrapDegrees360(z * kRadToDeg)};
}

} // namespace furrow
