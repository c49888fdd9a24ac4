#pragma once
// Base of the box, sphere and capsule colliders. A collider takes part in contacts while it is
// enabled on an active object; its world shape follows its object's transform every physics step.
// It belongs to the Rigidbody on its own object or on the nearest ancestor that has one.
//
// A collider with an active body is looked at every step. One without (a still collider: ground,
// walls, triggers) keeps its world shape and its place in the broad phase until its transform or
// one above it moves, it is switched on or off, or a body comes or goes above it: a step costs
// nothing for the still colliders that stayed still. Code that changes a still collider's shape
// values (size, center, radius...) directly calls shapeChanged(); values written by a scene or
// a script through the declaration are seen by themselves.

#include "platform/core/Component.h"
#include "platform/core/Declare.h"
#include "platform/physics/AabbTree.h"
#include "platform/physics/Shape.h"

#include <cstdint>
#include <vector>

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

    /// Tells the physics step that this collider's shape values changed (see above).
    void shapeChanged() noexcept;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Registration order; contact events of one step are delivered in this order.
    [[nodiscard]] std::uint64_t sequence() const noexcept { return sequence_; }

protected:
    /// For the shape fields' declarations: reaching one through the declaration marks the shape changed.
    static void shapeTouched(Collider& collider) noexcept { collider.shapeChanged(); }

private:
    friend class PhysicsService;
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;

    [[nodiscard]] Rigidbody* findAttachedRigidbody() const noexcept;

    mutable Rigidbody* attached_ = nullptr;      // attachedRigidbody() as of
    mutable std::uint64_t attachedSeen_ = ~0ull; // this hierarchy version of the engine

    std::uint64_t sequence_ = 0;
    PhysicsService* service_ = nullptr;
    // Kept by the physics step.
    Rigidbody* body_ = nullptr;         // the active body it moved with at its last look
    Shape shape_;                       // its world shape then
    Aabb box_;                          // and the box around it, contact offset included
    std::int32_t leaf_ = -1;            // its node among the still colliders, or -1
    std::uint32_t moverSlot_ = kNoSlot; // its place among the moving colliders
    std::uint32_t dirtySlot_ = kNoSlot; // its place on the list to look at again
    std::vector<std::uint64_t, SceneAllocator<std::uint64_t>> pairKeys_; // the touching pairs it is in
    // Among the moving colliders: its node, whose box (a little larger than the space it fills
    // however it turns, stretched the way it moves) it keeps until its own box leaves it; the
    // moving colliders whose such boxes overlapped this one's when either was last filed (both
    // keep each other); and its still neighbours, those whose boxes overlap that box, found when
    // it was filed or a still collider came, went or moved within it, with their boxes, which
    // stay as they are until then.
    struct StillNeighbour {
        Aabb box;
        Collider* collider;
    };
    std::int32_t movingLeaf_ = -1;
    std::uint64_t neighboursSeen_ = 0; // the still colliders' version they were found at; 0: none
    std::vector<StillNeighbour, SceneAllocator<StillNeighbour>> neighbours_;
    AabbTree::Start stillStart_; // where in the still colliders' tree they are looked for
    std::vector<Collider*, SceneAllocator<Collider*>> movingNeighbours_;
};

} // namespace furrow
