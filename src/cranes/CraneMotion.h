#pragma once
// The small motions the crane controls share: axes read as whole deflections, angles read back
// in a range of the designer's choosing, turns in fixed steps and ropes whose length is a scale.

#include "platform/core/Math.h"

#include <string_view>

namespace furrow {

class GameObject;
class Transform;

/// The named touch axis truncated towards zero: only a full deflection counts (-1, 0 or 1).
[[nodiscard]] int fullDeflection(std::string_view axis);

/// An Euler angle read back in [0, 360) moved into (wrapAbove - 360, wrapAbove].
[[nodiscard]] constexpr float readAngle(float degrees, float wrapAbove) noexcept {
    return degrees > wrapAbove ? degrees - 360 : degrees;
}

/// Which way a part turns for a command: -1 down while the angle is above `low`, 1 up while it
/// is below `high`, 0 otherwise.
[[nodiscard]] constexpr int limitedTurn(int command, float angle, float low, float high) noexcept {
    if (command == -1 && angle > low) {
        return -1;
    }
    if (command == 1 && angle < high) {
        return 1;
    }
    return 0;
}

/// Adds `degrees` to the local Euler angles.
void turnLocal(Transform& part, Vec3 degrees) noexcept;

/// Turns about one local axis (`axis` a unit axis) by `step` degrees as `limitedTurn` says.
void turnWithin(Transform& part, Vec3 axis, float step, int command, float angle, float low,
                float high) noexcept;

struct RopeLimits {
    float step;
    float shortest;
    float longest;
};

/// Shortens the rope by one step (command 1) unless it is at most `shortest`, or lengthens it
/// (command -1) unless it is at least `longest`; true when the length changed.
bool stepRope(float& length, int command, RopeLimits limits) noexcept;

/// Sets the rope's local Y scale to the length (its absolute value); a missing rope is left.
void setRopeLength(GameObject* rope, float length) noexcept;

} // namespace furrow
