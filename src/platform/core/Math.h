#pragma once
// Vector and rotation types of the engine. Units are world units and degrees; Y is up, +Z is
// forward and +X is right. Euler angles apply z first, then x, then y (yaw last).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace furrow {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// An RGBA colour with components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

/// Rotation from Euler degrees, applied z, then x, then y.
/// `v` with one axis (0 x, 1 y, 2 z) replaced: for setters that take a whole vector.
[[nodiscard]] constexpr Vec3 withAxis(Vec3 v, int axis, float value) noexcept {
    v[axis] = value;
    return v;
}

[[nodiscard]] Quat quatFromEuler(Vec3 degrees) noexcept;

/// Euler degrees of a rotation, each component normalised to [0, 360).
[[nodiscard]] Vec3 eulerFromQuat(Quat q) noexcept;

/// Rotation by `degrees` about `axis` (any length but zero).
[[nodiscard]] Quat quatAngleAxis(float degrees, Vec3 axis) noexcept;

/// An angle in degrees normalised to [0, 360).
[[nodiscard]] float wrapDegrees360(float degrees) noexcept;

/// An euler angle as read back, [0, 360), as a signed one in (-180, 180]: above 180 goes negative.
/// Limits of turning parts (a crane's body, a boom) are given this way.
[[nodiscard]] constexpr float signedDegrees(float degrees) noexcept {
    return degrees > 180 ? degrees - 360 : degrees;
}

/// The signed difference `to - from` in degrees wrapped into (-180, 180]; an exact half turn is +180.
[[nodiscard]] float shortestDeltaDegrees(float from, float to) noexcept;

} // namespace furrow
