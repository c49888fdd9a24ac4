#pragma once
// The physics step, after every FixedUpdate of a fixed step: bodies move, solid colliders push
// dynamic bodies out, contacts are found, particle jets are cast; then, and only then, the step's
// contact events are delivered. Also answers ray casts.
//
// The broad phase keeps still colliders (no active body) in a bounding-volume tree that changes
// only when one of them moves, comes or goes; colliders with a body are looked at every step and
// kept in a tree of their own by boxes a little larger than the space they fill however they
// turn, stretched the way they move, so a collider is filed again only when it leaves its box:
// each keeps the moving colliders and the still ones whose boxes overlap that box, found by tree
// queries when it is filed. Candidate pairs are then taken in the order of their colliders' registration, so
// the narrow phase (and the order in which overlaps push bodies out) does not depend on where things stand.
// Still colliders that go leave the tree at the next step, all together, so unloading a scene rebuilds the
// tree once instead of taking out one leaf after another; when most still colliders are new (a scene was
// loaded) the tree is built again at once, balanced and laid out in the order queries walk it.
//
// Which pairs report: a pair of colliders reports (and, if both are solid, pushes) only when at
// least one of them belongs to a Rigidbody, kinematic or not, and they do not belong to the same
// body. Trigger pairs report enter on the first step they touch, stay on every later step they
// still touch, and exit on the first step they no longer do. A collider that is disabled or whose
// object is deactivated leaves its pairs at the next step (exit); one that is destroyed leaves them
// at the next step or, when no step comes first, at the end of that frame, before it is removed.
// Solid pairs report collision enter on the first step they touch.
//
// Events go to every component of the collider's object and, when different, of its body's
// object (disabled components too, as with messages; inactive or destroyed objects get nothing).

#include "platform/core/Ray.h"
#include "platform/core/Service.h"
#include "platform/core/Transform.h"
#include "platform/physics/AabbTree.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RaycastHit.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace furrow {

class Behaviour;
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Rigidbody2D;

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Watches the contacts of every step from outside the scene (the scenario runner waiting for a
/// car to reach a trigger): told of each trigger enter as it is delivered, before the objects hear
/// it, so what their handlers switch off does not hide the contact.
class ContactWatcher {
public:
    virtual ~ContactWatcher() = default;
    /// `a` and `b` began to touch, at least one of them a trigger.
    virtual void triggerEntered(Collider& a, Collider& b) = 0;
};

class PhysicsService final : public Service, private TransformWatcher {
public:
    explicit PhysicsService(Engine& engine);

    /// Counts of the last physics step, for benchmarks and diagnostics.
    struct StepStats {
        int colliders = 0;     // colliders that took part
        int broadPairs = 0;    // pairs whose boxes overlap, handed to the narrow phase
        int pairTests = 0;     // exact shape tests made
        int touchingPairs = 0; // pairs found touching
    };

    Vec3 gravity{0, -9.81f, 0};
    /// Gaps up to this size still count as touching, so resting contacts do not flicker.
    float contactOffset = 0.001f;

    /// The nearest collider (trigger or solid) the ray enters within `maxDistance`.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity) const;
    /// Every collider the ray enters within `maxDistance`, nearest first.
    [[nodiscard]] std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity) const;

    [[nodiscard]] const StepStats& lastStepStats() const noexcept { return stats_; }

    /// Whether the two colliders touched at the last step, as the contact events count it.
    [[nodiscard]] bool touching(const Collider& a, const Collider& b) const;
    void addContactWatcher(ContactWatcher& watcher);
    void removeContactWatcher(ContactWatcher& watcher);

    void fixedStep() override;
    void beforeRemoval() override;

    // Registration, by the components themselves (Awake and OnDestroy).
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    /// A body came, went, or was switched on or off: its colliders are looked at again.
    void bodyChanged(Rigidbody& body);
    /// The collider is looked at again at the next step (switched, reshaped or moved).
    void lookAgain(Collider& collider);
    void addBody2D(Rigidbody2D& body);
    void removeBody2D(Rigidbody2D& body);
    void addParticleSystem(ParticleSystem& system);
    void removeParticleSystem(ParticleSystem& system);

private:
    /// Takes a body or emitter on one of the step's lists (once) and tells it which service it is on.
    template <class T>
    void enlist(std::vector<T*>& list, T& item) {
        item.service_ = this;
        if (std::find(list.begin(), list.end(), &item) == list.end()) {
            list.push_back(&item);
        }
    }
    template <class T>
    void delist(std::vector<T*>& list, T& item) {
        std::erase(list, &item);
        item.service_ = nullptr;
    }

    enum class EventKind : std::uint8_t {
        TriggerExit,
        TriggerEnter,
        TriggerStay,
        CollisionEnter,
        ParticleHit
    };
    struct Event {
        EventKind kind = EventKind::TriggerEnter;
        Collider* a = nullptr; // lower sequence; for particle hits, the collider hit
        Collider* b = nullptr;
        ParticleSystem* emitter = nullptr;
        Collision forA;
        Collision forB;
        std::uint64_t orderA = 0;
        std::uint64_t orderB = 0;
    };
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        std::uint64_t step = 0;
    };
    void transformMoved(Transform& transform) noexcept override;

    void integrateBodies(float dt);
    /// Brings every collider looked at again, and every moving one, up to date.
    void gatherColliders();
    /// Files a collider as still, moving or out, from what it is now.
    void classify(Collider& collider);
    void leaveStill(Collider& collider);
    void stillChangedAt(const Aabb& box);
    /// Takes the still colliders that went out of the tree: one by one when they are few, or by
    /// building the tree again from those that stay (also when most were filed this step).
    void settleStill();
    void leaveMovers(Collider& collider);
    /// Files a moving collider whose box was just brought up to date, from `previous`, its box
    /// of the step before (when it was moving then).
    void fileMover(Collider& mover, const Aabb* previous);
    static void unlinkMovingNeighbours(Collider& mover);
    void refreshShape(Collider& collider) const;
    void findCandidates();
    void findContacts();
    void resolve(Collider& a, Collider& b, const ShapeContact& contact);
    /// What one side hears of `other`: its collider, the collider's object, its body and the body's object.
    [[nodiscard]] static Collision collisionWith(const Collider& other, Vec3 point, Vec3 normal,
                                                 Vec3 relativeVelocity);
    [[nodiscard]] static Event exitOf(const Pair& pair);
    void forgetPair(std::uint64_t key, const Pair& pair);
    /// Every live collider a ray could hit: the still ones whose boxes it enters, the moving
    /// ones, and those to be looked at again (whose boxes may be old).
    template <class Visit>
    void rayCandidates(const Ray& ray, float maxDistance, Visit&& visit) const;
    void castJets();
    void deliver(std::vector<Event>& events);
    void deliverTo(GameObject* object, const Event& event, bool sideA);
    void deliverSide(Collider* collider, const Event& event, bool sideA);
    [[nodiscard]] static std::uint64_t pairKey(const Collider& a, const Collider& b) noexcept;

    std::vector<ContactWatcher*> watchers_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Rigidbody2D*> bodies2D_;
    std::vector<ParticleSystem*> particleSystems_;
    AabbTree still_;                     // the still colliders, by box
    std::vector<Collider*> stillByLeaf_; // indexed by the tree's item numbers
    std::vector<std::uint32_t> freeStillItems_;
    std::vector<std::int32_t> goneStillLeaves_; // of still colliders that went since the last step
    std::size_t stillFiled_ = 0;                // still colliders filed this step
    int stillCount_ = 0;
    std::uint64_t hierarchyVersion_ = 0; // the engine's, as of the last look at the movers' bodies
    /// Where still colliders came, went or moved since the last step (their boxes before and
    /// after): the movers whose filed boxes overlap one find their still neighbours again. When too
    /// many change at once the version is bumped instead, and every mover finds them again.
    std::vector<Aabb> stillChanges_;
    std::uint64_t stillVersion_ = 1;
    std::vector<Collider*> movers_; // colliders with an active body
    AabbTree moving_;               // the movers, by the boxes they are filed by
    std::vector<Collider*> movingByLeaf_;
    std::vector<std::uint32_t> freeMovingItems_;
    std::vector<Collider*> lookAgain_;
    std::vector<std::pair<Collider*, Collider*>> candidates_;
    std::unordered_map<std::uint64_t, Pair, std::hash<std::uint64_t>, std::equal_to<>,
                       SceneAllocator<std::pair<const std::uint64_t, Pair>>>
        pairs_;
    std::vector<std::pair<std::uint64_t, Pair>> ended_; // pairs that stopped touching this step
    std::vector<Event> events_;
    std::vector<Event> pendingExits_;
    StepStats stats_;
    std::uint64_t step_ = 0;
    std::uint64_t nextSequence_ = 1;
};

} // namespace furrow
