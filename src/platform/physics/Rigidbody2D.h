#pragma once
// A body in the X-Y plane: velocity and forces move its object along world X and Y only. It has no
// colliders of its own; its gravity is the physics gravity's Y times `gravityScale`.

#include "platform/core/Component.h"
#include "platform/core/Declare.h"

#include <span>

namespace furrow {

class PhysicsService;

/// A force over the step (mass matters) or an instant impulse.
enum class ForceMode2D : int { Force, Impulse };
[[nodiscard]] std::span<const EnumEntry> enumEntries(ForceMode2D);

class Rigidbody2D final : public Behaviour {
    FURROW_CLASS(Rigidbody2D, Behaviour)
    static void declare(ClassBuilder<Rigidbody2D>& c);

    float mass = 1;
    float drag = 0;
    float gravityScale = 1;
    bool isKinematic = false;
    Vec2 velocity{0, 0};

    /// Applied in the next physics step.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force) noexcept;

    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsService;
    void integrate(float dt, float gravityY) noexcept;

    Vec2 acceleration_{0, 0};
    Vec2 velocityChange_{0, 0};
    PhysicsService* service_ = nullptr;
};

} // namespace furrow
