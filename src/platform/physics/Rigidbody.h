#pragma once
// A physics body. A dynamic body (not kinematic) is moved by the physics step: gravity, forces,
// drag and its velocity move its object, and solid colliders push it out and stop its motion into
// them. A kinematic body is moved by code (transform, tweens); the step only measures its velocity.
// The body's colliders are on its object and on descendants without a body of their own.

#include "platform/core/Component.h"
#include "platform/core/Declare.h"

#include <array>
#include <span>

namespace furrow {

class PhysicsService;

/// Axes the physics step may not move or turn (world axes); flags that combine with `|`.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};

[[nodiscard]] constexpr RigidbodyConstraints operator|(RigidbodyConstraints a,
                                                       RigidbodyConstraints b) noexcept {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
/// True when every flag of `flags` is set in `set`.
[[nodiscard]] constexpr bool hasAll(RigidbodyConstraints set, RigidbodyConstraints flags) noexcept {
    return (static_cast<int>(set) & static_cast<int>(flags)) == static_cast<int>(flags);
}
[[nodiscard]] std::span<const EnumEntry> enumEntries(RigidbodyConstraints);

/// How AddForce's vector is applied: a force over the step (mass matters), an acceleration over the
/// step, an instant impulse (mass matters) or an instant change of velocity.
enum class ForceMode : int { Force, Acceleration, Impulse, VelocityChange };
[[nodiscard]] std::span<const EnumEntry> enumEntries(ForceMode);

class Rigidbody final : public Behaviour {
    FURROW_CLASS(Rigidbody, Behaviour)
    static void declare(ClassBuilder<Rigidbody>& c);

    float mass = 1;
    float drag = 0;            // per second: velocity falls by drag * dt of itself each step
    float angularDrag = 0.05f; // the same for the angular velocity
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    Vec3 velocity{0, 0, 0};        // world units per second
    Vec3 angularVelocity{0, 0, 0}; // radians per second about world axes

    /// Applied in the next physics step (mass taken as at least 1e-6).
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force) noexcept;
    /// Turns the body; the body's inertia is taken as its mass about every axis.
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force) noexcept;

    [[nodiscard]] Vec3 position() const noexcept;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsService;
    /// One physics step of `dt` seconds under `gravity`.
    void integrate(float dt, Vec3 gravity) noexcept;
    /// Zeroes the components that the constraints freeze.
    void applyConstraints(Vec3& linear, Vec3& angular) const noexcept;

    Vec3 acceleration_{0, 0, 0};
    Vec3 velocityChange_{0, 0, 0};
    Vec3 angularAcceleration_{0, 0, 0};
    Vec3 angularVelocityChange_{0, 0, 0};
    Vec3 lastPosition_{0, 0, 0};
    bool measured_ = false;
    PhysicsService* service_ = nullptr;
};

} // namespace furrow
