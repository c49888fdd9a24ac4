#pragma once
// Base of the box, sphere and capsule colliders. A collider takes part in contacts while it is
// enabled on an active object; its world shape follows its object's transform every physics step.
// It belongs to the Rigidbody on its own object or on the nearest ancestor that has one.

#include "platform/core/Component.h"
#include "platform/core/Declare.h"
#include "platform/physics/Shape.h"

#include <cstdint>

namespace furrow {

class Rigidbody;
class PhysicsService;

class Collider : public Behaviour {
    FURROW_CLASS(Collider, Behaviour)
    static void declare(ClassBuilder<Collider>& c);

    /// A trigger reports enter / stay / exit and never pushes bodies; a solid collider pushes
    /// bodies out and reports collision enter.
    bool isTrigger = false;

    /// The body this collider moves with: on its own object or the nearest ancestor; or null.
    [[nodiscard]] Rigidbody* attachedRigidbody() const noexcept;
    /// The object of that body (this object or an ancestor); null without a body.
    [[nodiscard]] GameObject* attachedRigidbodyObject() const noexcept;
    /// The collider's shape in world space, from its object's current transform.
    [[nodiscard]] virtual Shape worldShape() const noexcept = 0;
    /// The world-axis box around the shape.
    [[nodiscard]] Aabb bounds() const noexcept { return worldShape().bounds(); }
    /// The point of the collider nearest to `point` (the point itself when inside).
    [[nodiscard]] Vec3 ClosestPoint(Vec3 point) const noexcept { return worldShape().closestPoint(point); }

    void Awake() override;
    void OnDestroy() override;

    /// Registration order; contact events of one step are delivered in this order.
    [[nodiscard]] std::uint64_t sequence() const noexcept { return sequence_; }

private:
    friend class PhysicsService;
    std::uint64_t sequence_ = 0;
    PhysicsService* service_ = nullptr;
};

} // namespace furrow
