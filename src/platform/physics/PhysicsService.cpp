#include "platform/physics/PhysicsService.h"

#include "platform/core/Engine.h"
#include "platform/core/Guarded.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <exception>

namespace furrow {
namespace {

Vec3 velocityOf(const Rigidbody* body) noexcept {
    return body != nullptr ? body->velocity : Vec3(0);
}

bool isDynamic(const Rigidbody* body) noexcept {
    return body != nullptr && !body->isKinematic;
}

/// A moving collider is filed by a box around the space it fills however it turns, grown by a
/// margin and stretched ahead by some steps of its last move (by at most kMostAhead, so that a
/// collider put somewhere else gets no box spanning the way between); it is filed again, and its
/// still neighbours within that box found again, only when its own box leaves it: a car every
/// few dozen steps. The margin and the steps lie between kMovingMargin and kStepsAhead and twice
/// those, from the collider's registration number: identical cars started together (a crowd)
/// that turn together would otherwise be filed again in the same steps for ever.
constexpr float kMovingMargin = 1.0f;
constexpr float kStepsAhead = 8.0f;
constexpr float kMostAhead = 4.0f;
/// How far around the box it is filed by a moving collider's still neighbours are looked for
/// from one place in their tree (while the tree stays as it is) instead of from its root: a car
/// finds a new place every few laps of a street.
constexpr float kStartMargin = 16.0f;
/// Still colliders that may change in one step before every moving collider finds its still
/// neighbours again instead of only those near a change.
constexpr std::size_t kMostStillChanges = 64;
/// Still colliders filed in one step that make no reason to build their tree again at once.
constexpr std::size_t kFewStill = 64;

/// `box` grown by `margin` and stretched `stepsAhead` times the way it moved since `previous`.
Aabb grownAhead(const Aabb& box, float margin, const Aabb* previous, float stepsAhead) noexcept {
    Aabb grown{box.min - Vec3(margin), box.max + Vec3(margin)};
    if (previous != nullptr) {
        const Vec3 moved = ((box.min + box.max) - (previous->min + previous->max)) * 0.5f;
        const Vec3 ahead = glm::clamp(moved * stepsAhead, Vec3(-kMostAhead), Vec3(kMostAhead));
        grown.min += glm::min(ahead, Vec3(0));
        grown.max += glm::max(ahead, Vec3(0));
    }
    return grown;
}

/// Between 1 and 2, from the collider's registration number: a multiplicative hash spreads
/// neighbouring numbers over the whole range.
float spreadOf(const Collider& mover) noexcept {
    const auto mixed = static_cast<std::uint32_t>(mover.sequence() * 2654435761u);
    return 1.0f + static_cast<float>(mixed >> 24) / 256.0f;
}

/// A tree item number for `collider`: a freed one if there is one, else a new one.
std::uint32_t itemFor(Collider& collider, std::vector<Collider*>& byItem,
                      std::vector<std::uint32_t>& freeItems) {
    if (freeItems.empty()) {
        byItem.push_back(&collider);
        return static_cast<std::uint32_t>(byItem.size() - 1);
    }
    const std::uint32_t item = freeItems.back();
    freeItems.pop_back();
    byItem[item] = &collider;
    return item;
}

GameObject* objectOf(Rigidbody* body) noexcept {
    return body != nullptr ? &body->gameObject() : nullptr;
}

} // namespace

PhysicsService::PhysicsService(Engine& engine)
    : Service(engine) {}

void PhysicsService::addCollider(Collider& collider) {
    if (collider.service_ == this) {
        return;
    }
    collider.service_ = this;
    collider.sequence_ = nextSequence_++;
    collider.transform().watch(*this);
    lookAgain(collider);
}

void PhysicsService::removeCollider(Collider& collider) {
    if (collider.service_ != this) {
        return;
    }
    leaveStill(collider);
    leaveMovers(collider);
    if (collider.dirtySlot_ != Collider::kNoSlot) {
        Collider* last = lookAgain_.back();
        lookAgain_[collider.dirtySlot_] = last;
        last->dirtySlot_ = collider.dirtySlot_;
        lookAgain_.pop_back();
        collider.dirtySlot_ = Collider::kNoSlot;
    }
    collider.transform().unwatch();
    collider.service_ = nullptr;
    // Its touching trigger pairs end now; the exits wait for the next step or the end of the frame,
    // whichever comes first, while the collider still exists.
    std::vector<Event> exits;
    for (const std::uint64_t key :
         std::vector<std::uint64_t>(collider.pairKeys_.begin(), collider.pairKeys_.end())) {
        const auto found = pairs_.find(key);
        if (found == pairs_.end()) {
            continue;
        }
        const Pair pair = found->second;
        if (pair.trigger) {
            exits.push_back(exitOf(pair));
        }
        forgetPair(key, pair);
    }
    collider.pairKeys_.clear();
    std::sort(exits.begin(), exits.end(), [](const Event& x, const Event& y) {
        return x.orderA < y.orderA || (x.orderA == y.orderA && x.orderB < y.orderB);
    });
    pendingExits_.insert(pendingExits_.end(), exits.begin(), exits.end());
}

void PhysicsService::lookAgain(Collider& collider) {
    if (collider.service_ == this && collider.dirtySlot_ == Collider::kNoSlot) {
        collider.dirtySlot_ = static_cast<std::uint32_t>(lookAgain_.size());
        lookAgain_.push_back(&collider);
    }
}

void PhysicsService::transformMoved(Transform& transform) noexcept {
    const ClassDecl& collider = declOf<Collider>();
    for (const auto& component : transform.gameObject().components()) {
        // Moving colliders do not watch their transforms, but one may share its transform with
        // another that watches it; only a change of hierarchy can change its body, and
        // gatherColliders looks for that.
        if (component->decl().isA(collider)) {
            Collider& moved = *static_cast<Collider*>(component.get());
            if (moved.moverSlot_ == Collider::kNoSlot) {
                lookAgain(moved);
            }
        }
    }
}

void PhysicsService::bodyChanged(Rigidbody& body) {
    for (Collider* collider : body.gameObject().GetComponentsInChildren<Collider>(true)) {
        lookAgain(*collider);
    }
}

PhysicsService::Event PhysicsService::exitOf(const Pair& pair) {
    Event exit;
    exit.kind = EventKind::TriggerExit;
    exit.a = pair.a;
    exit.b = pair.b;
    exit.orderA = pair.a->sequence();
    exit.orderB = pair.b->sequence();
    return exit;
}

void PhysicsService::forgetPair(std::uint64_t key, const Pair& pair) {
    for (Collider* side : {pair.a, pair.b}) {
        auto& keys = side->pairKeys_;
        if (const auto at = std::find(keys.begin(), keys.end(), key); at != keys.end()) {
            *at = keys.back();
            keys.pop_back();
        }
    }
    pairs_.erase(key);
}

void PhysicsService::addBody(Rigidbody& body) {
    enlist(bodies_, body);
}

void PhysicsService::removeBody(Rigidbody& body) {
    delist(bodies_, body);
}

void PhysicsService::addBody2D(Rigidbody2D& body) {
    enlist(bodies2D_, body);
}

void PhysicsService::removeBody2D(Rigidbody2D& body) {
    delist(bodies2D_, body);
}

void PhysicsService::addParticleSystem(ParticleSystem& system) {
    enlist(particleSystems_, system);
}

void PhysicsService::removeParticleSystem(ParticleSystem& system) {
    delist(particleSystems_, system);
}

// Both argument orders give the same key: indices 3 and 7 become (3 << 32) | 7 either way. Each
// index must fit 32 bits, or two pairs could share a key.
std::uint64_t PhysicsService::pairKey(const Collider& a, const Collider& b) noexcept {
    // Slot indices are unique among living objects, and a destroyed collider leaves every pair.
    const std::uint64_t x = a.id().index;
    const std::uint64_t y = b.id().index;
    return x < y ? (x << 32) | y : (y << 32) | x;
}

// The order matters: bodies move before shapes are taken, contacts push bodies before jets are
// cast against the new transforms, and hooks come last.
void PhysicsService::fixedStep() {
    ++step_;
    stats_ = {};
    events_ = std::move(pendingExits_);
    pendingExits_.clear();
    integrateBodies(engine().clock().fixedDeltaTime());
    gatherColliders();
    findContacts();
    castJets();
    // Taken out of the member, so handlers cannot change the list being delivered; a collider
    // destroyed by one puts its exits in pendingExits_ for later.
    std::vector<Event> events = std::move(events_);
    events_.clear();
    // Stable: exits of destroyed colliders, gathered first, stay ahead of this step's exits.
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        // Grouped by kind in the order of the EventKind values, then by the registration of the
        // two colliders. For particle hits the order fields hold the emitter's index and a running
        // hit number instead.
        if (x.kind != y.kind) {
            return x.kind < y.kind;
        }
        return x.orderA < y.orderA || (x.orderA == y.orderA && x.orderB < y.orderB);
    });
    deliver(events);
}

// An exit handler may destroy further colliders, which adds new exits, so the loop goes on until a
// round adds none. Each batch is moved out first because removeCollider appends to pendingExits_
// while deliver walks the batch.
void PhysicsService::beforeRemoval() {
    while (!pendingExits_.empty()) {
        std::vector<Event> exits = std::move(pendingExits_);
        pendingExits_.clear();
        deliver(exits);
    }
}

void PhysicsService::integrateBodies(float dt) {
    for (Rigidbody* body : bodies_) {
        if (body->isActiveAndEnabled()) {
            body->integrate(dt, gravity);
        }
    }
    for (Rigidbody2D* body : bodies2D_) {
        if (body->isActiveAndEnabled()) {
            body->integrate(dt, gravity.y);
        }
    }
}

void PhysicsService::gatherColliders() {
    // A parent changed, or a component came or went: a moving collider may have another body now.
    if (const std::uint64_t version = engine().hierarchyVersion(); version != hierarchyVersion_) {
        hierarchyVersion_ = version;
        for (Collider* mover : movers_) {
            lookAgain(*mover);
        }
    }
    // A collider's moving or still filing can change while it is looked at (its body went):
    // those found moving are brought up to date below with the others.
    for (std::size_t i = 0; i < lookAgain_.size(); ++i) {
        Collider& collider = *lookAgain_[i];
        collider.dirtySlot_ = Collider::kNoSlot;
        classify(collider);
    }
    lookAgain_.clear();
    settleStill();
    for (std::size_t i = 0; i < movers_.size();) {
        Collider& mover = *movers_[i];
        Rigidbody* body = mover.body_;
        if (body->isDestroyed() || !body->isActiveAndEnabled()) {
            classify(mover); // its body is going: it may be still now, or belong to another
            if (mover.moverSlot_ != i) {
                continue; // it left the movers; another took its place
            }
        }
        const Aabb previous = mover.box_;
        const bool filed = mover.movingLeaf_ >= 0;
        refreshShape(mover);
        fileMover(mover, filed ? &previous : nullptr);
        ++i;
    }
    stats_.colliders = stillCount_ + static_cast<int>(movers_.size());
}

void PhysicsService::classify(Collider& collider) {
    Rigidbody* body = nullptr;
    if (collider.isActiveAndEnabled()) {
        body = collider.attachedRigidbody();
        if (body != nullptr && !body->isActiveAndEnabled()) {
            body = nullptr; // a switched-off body moves nothing: its colliders are still
        }
    } else {
        leaveStill(collider);
        leaveMovers(collider);
        return;
    }
    collider.body_ = body;
    if (body != nullptr) {
        leaveStill(collider);
        if (collider.moverSlot_ == Collider::kNoSlot) {
            // Filed among the moving colliders once its box is brought up to date. A moving
            // collider's shape is brought up to date at every step: its moves need no telling.
            collider.moverSlot_ = static_cast<std::uint32_t>(movers_.size());
            movers_.push_back(&collider);
            collider.transform().unwatch();
        }
        return;
    }
    leaveMovers(collider);
    refreshShape(collider);
    if (collider.leaf_ >= 0) {
        const Aabb before = still_.box(collider.leaf_);
        const Aabb& after = collider.box_;
        if (before.min != after.min || before.max != after.max) {
            stillChangedAt(before);
            stillChangedAt(after);
            still_.move(collider.leaf_, after);
        }
        return;
    }
    stillChangedAt(collider.box_);
    collider.leaf_ = still_.insert(collider.box_, itemFor(collider, stillByLeaf_, freeStillItems_));
    ++stillCount_;
    ++stillFiled_;
}

void PhysicsService::leaveStill(Collider& collider) {
    if (collider.leaf_ < 0) {
        return;
    }
    // Its leaf stays in the tree, naming no one, until the next step takes it out.
    stillChangedAt(still_.box(collider.leaf_));
    stillByLeaf_[still_.item(collider.leaf_)] = nullptr;
    goneStillLeaves_.push_back(collider.leaf_);
    collider.leaf_ = -1;
    --stillCount_;
}

void PhysicsService::stillChangedAt(const Aabb& box) {
    if (stillChanges_.size() < kMostStillChanges) {
        stillChanges_.push_back(box);
    } else {
        ++stillVersion_;
    }
}

void PhysicsService::settleStill() {
    const auto count = static_cast<std::size_t>(stillCount_);
    const bool mostlyNew = stillFiled_ > kFewStill && 2 * stillFiled_ > count;
    const std::size_t gone = goneStillLeaves_.size();
    stillFiled_ = 0;
    if (!mostlyNew && gone <= count) {
        for (const std::int32_t leaf : goneStillLeaves_) {
            freeStillItems_.push_back(still_.item(leaf));
            still_.remove(leaf);
        }
        goneStillLeaves_.clear();
        return;
    }
    // More went than stay, or most are new (a scene was loaded): the tree is built again at
    // once from those that stay, by their order of filing.
    goneStillLeaves_.clear();
    freeStillItems_.clear();
    std::vector<Aabb> boxes;
    boxes.reserve(count);
    std::size_t kept = 0;
    for (std::size_t item = 0; item < stillByLeaf_.size(); ++item) {
        if (Collider* collider = stillByLeaf_[item]) {
            stillByLeaf_[kept++] = collider;
            boxes.push_back(collider->box_);
        }
    }
    stillByLeaf_.resize(kept);
    const std::vector<std::int32_t> leaves = still_.build(boxes);
    for (std::size_t item = 0; item < kept; ++item) {
        stillByLeaf_[item]->leaf_ = leaves[item];
    }
}

void PhysicsService::leaveMovers(Collider& collider) {
    if (collider.moverSlot_ == Collider::kNoSlot) {
        return;
    }
    Collider* last = movers_.back();
    movers_[collider.moverSlot_] = last;
    last->moverSlot_ = collider.moverSlot_;
    movers_.pop_back();
    collider.moverSlot_ = Collider::kNoSlot;
    collider.transform().watch(*this);
    if (collider.movingLeaf_ >= 0) {
        const std::uint32_t item = moving_.item(collider.movingLeaf_);
        movingByLeaf_[item] = nullptr;
        freeMovingItems_.push_back(item);
        moving_.remove(collider.movingLeaf_);
        collider.movingLeaf_ = -1;
    }
    unlinkMovingNeighbours(collider);
    collider.body_ = nullptr;
    collider.neighboursSeen_ = 0;
    collider.neighbours_.clear();
}

void PhysicsService::fileMover(Collider& mover, const Aabb* previous) {
    const Aabb& box = mover.box_;
    if (mover.movingLeaf_ >= 0 && moving_.box(mover.movingLeaf_).contains(box)) {
        return;
    }
    const float spread = spreadOf(mover);
    const Aabb filed = grownAhead(mover.shape_.turningBounds(), kMovingMargin * spread + contactOffset,
                                  previous, kStepsAhead * spread);
    mover.neighboursSeen_ = 0; // its still neighbours are found again within its new box
    unlinkMovingNeighbours(mover);
    if (mover.movingLeaf_ >= 0) {
        moving_.move(mover.movingLeaf_, filed);
    } else {
        mover.movingLeaf_ = moving_.insert(filed, itemFor(mover, movingByLeaf_, freeMovingItems_));
    }
    moving_.query(filed, [&](std::uint32_t item) {
        Collider* other = movingByLeaf_[item];
        if (other != &mover) {
            mover.movingNeighbours_.push_back(other);
            other->movingNeighbours_.push_back(&mover);
        }
    });
}

void PhysicsService::unlinkMovingNeighbours(Collider& mover) {
    for (Collider* other : mover.movingNeighbours_) {
        auto& theirs = other->movingNeighbours_;
        const auto at = std::find(theirs.begin(), theirs.end(), &mover);
        *at = theirs.back();
        theirs.pop_back();
    }
    mover.movingNeighbours_.clear();
}

void PhysicsService::refreshShape(Collider& collider) const {
    collider.shape_ = collider.worldShape();
    Aabb box = collider.shape_.bounds();
    const Vec3 offset{contactOffset};
    box.min -= offset;
    box.max += offset;
    collider.box_ = box;
}

void PhysicsService::findCandidates() {
    candidates_.clear();
    const auto pairUp = [this](Collider* a, Collider* b) {
        if (a->sequence() > b->sequence()) {
            std::swap(a, b);
        }
        candidates_.emplace_back(a, b);
    };
    const auto changedWithin = [this](const Aabb& reach) {
        return std::any_of(stillChanges_.begin(), stillChanges_.end(),
                           [&](const Aabb& changed) { return changed.overlaps(reach); });
    };
    for (Collider* mover : movers_) {
        const Aabb& box = mover->box_;
        // Moving against moving: two boxes that overlap lie within the boxes their colliders are
        // filed by, so each has the other among its moving neighbours (each pair is taken once).
        for (Collider* other : mover->movingNeighbours_) {
            if (mover->sequence() < other->sequence() && box.overlaps(other->box_)) {
                pairUp(mover, other);
            }
        }
        // Moving against still: each mover keeps the still colliders within the box it is filed
        // by, found by a tree query only when it is filed again or the still colliders change.
        const Aabb& filed = moving_.box(mover->movingLeaf_);
        if (mover->neighboursSeen_ != stillVersion_ || changedWithin(filed)) {
            mover->neighbours_.clear();
            if (!still_.serves(mover->stillStart_, filed)) {
                mover->stillStart_ = still_.startFor(grownAhead(filed, kStartMargin, nullptr, 0));
            }
            // A still collider's leaf holds its box: the collider itself is not looked at.
            still_.query(mover->stillStart_, filed, [&](std::uint32_t item, const Aabb& box) {
                if (Collider* neighbour = stillByLeaf_[item]) {
                    mover->neighbours_.push_back({box, neighbour});
                }
            });
            mover->neighboursSeen_ = stillVersion_;
        }
        for (const Collider::StillNeighbour& neighbour : mover->neighbours_) {
            if (box.overlaps(neighbour.box)) {
                pairUp(mover, neighbour.collider);
            }
        }
    }
    stillChanges_.clear();
    // The order of the registrations, wherever the pairs were found.
    std::sort(candidates_.begin(), candidates_.end(), [](const auto& x, const auto& y) {
        return x.first->sequence() < y.first->sequence() ||
               (x.first == y.first && x.second->sequence() < y.second->sequence());
    });
}

void PhysicsService::findContacts() {
    findCandidates();
    stats_.broadPairs = static_cast<int>(candidates_.size());
    for (auto [a, b] : candidates_) {
        if (a->body_ != nullptr && a->body_ == b->body_) {
            continue; // parts of one body never touch each other
        }
        ++stats_.pairTests;
        std::optional<ShapeContact> contact = shapeContact(a->shape_, b->shape_, contactOffset);
        if (!contact) {
            continue;
        }
        ++stats_.touchingPairs;
        const bool trigger = a->isTrigger || b->isTrigger;
        const std::uint64_t key = pairKey(*a, *b);
        Event event;
        event.a = a;
        event.b = b;
        event.orderA = a->sequence();
        event.orderB = b->sequence();
        if (!trigger) {
            const Vec3 va = velocityOf(a->body_);
            const Vec3 vb = velocityOf(b->body_);
            event.forA = collisionWith(*b, contact->point, -contact->normal, va - vb);
            event.forB = collisionWith(*a, contact->point, contact->normal, vb - va);
            if (contact->depth > 0) {
                resolve(*a, *b, *contact);
            }
        }
        const auto found = pairs_.find(key);
        if (found != pairs_.end() && found->second.trigger == trigger) {
            found->second.step = step_;
            if (trigger) {
                event.kind = EventKind::TriggerStay;
                events_.push_back(event);
            }
            continue;
        }
        if (found != pairs_.end() && found->second.trigger) {
            Event exit = event;
            exit.kind = EventKind::TriggerExit;
            events_.push_back(exit);
        }
        if (found == pairs_.end()) {
            a->pairKeys_.push_back(key);
            b->pairKeys_.push_back(key);
        }
        pairs_[key] = Pair{a, b, trigger, step_};
        event.kind = trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter;
        events_.push_back(event);
    }
    ended_.clear();
    for (const auto& [key, pair] : pairs_) {
        if (pair.step != step_) {
            ended_.emplace_back(key, pair);
        }
    }
    for (const auto& [key, pair] : ended_) {
        if (pair.trigger) {
            events_.push_back(exitOf(pair));
        }
        forgetPair(key, pair);
    }
}

Collision PhysicsService::collisionWith(const Collider& other, Vec3 point, Vec3 normal,
                                        Vec3 relativeVelocity) {
    return {.collider = const_cast<Collider*>(&other),
            .gameObject = &other.gameObject(),
            .rigidbody = other.body_,
            .rigidbodyObject = objectOf(other.body_),
            .point = point,
            .normal = normal,
            .relativeVelocity = relativeVelocity};
}

void PhysicsService::resolve(Collider& a, Collider& b, const ShapeContact& contact) {
    const float inverseA = isDynamic(a.body_) ? 1.0f / std::max(a.body_->mass, 1e-6f) : 0.0f;
    const float inverseB = isDynamic(b.body_) ? 1.0f / std::max(b.body_->mass, 1e-6f) : 0.0f;
    const float inverseSum = inverseA + inverseB;
    if (inverseSum <= 0) {
        return;
    }
    const Vec3 n = contact.normal;
    // Out along the axis of least penetration, shared by inverse mass; then the velocity into the
    // contact is taken away (a perfectly inelastic contact, no friction).
    const float approach = glm::dot(velocityOf(b.body_) - velocityOf(a.body_), n);
    const float impulse = approach < 0 ? -approach / inverseSum : 0.0f;
    const auto push = [&](const Collider& side, float inverse, float sign) {
        if (inverse <= 0) {
            return;
        }
        Rigidbody* body = side.body_;
        Vec3 move = n * (sign * contact.depth * inverse / inverseSum);
        Vec3 velocity = body->velocity + n * (sign * impulse * inverse);
        Vec3 unusedAngular{0};
        body->applyConstraints(move, unusedAngular);
        body->applyConstraints(velocity, unusedAngular);
        Transform& t = body->transform();
        t.setPosition(t.position() + move);
        body->velocity = velocity;
        body->lastPosition_ = t.position();
        // A ball on a surface rolls: it turns as fast as it slides along it, so a ball that has
        // come to rest also stops turning.
        const Shape& shape = side.shape_;
        if (shape.kind == Shape::Kind::Round && shape.p0 == shape.p1 && shape.radius > 0) {
            const Vec3 out = n * sign; // from the surface towards the ball
            const Vec3 along = velocity - out * glm::dot(velocity, out);
            Vec3 unusedLinear{0};
            Vec3 spin = glm::cross(out, along) / shape.radius;
            body->applyConstraints(unusedLinear, spin);
            body->angularVelocity = spin;
        }
    };
    push(a, inverseA, -1.0f);
    push(b, inverseB, 1.0f);
}

void PhysicsService::castJets() {
    std::uint64_t order = 0;
    for (std::size_t i = 0; i < particleSystems_.size(); ++i) {
        ParticleSystem* system = particleSystems_[i];
        if (!system->castsJet()) {
            continue;
        }
        const GameObject* own = &system->gameObject();
        const Rigidbody* ownBody = own->GetComponentInParent<Rigidbody>();
        // Hits come nearest first, which lets the break below leave out everything behind the
        // first solid collider. A negative jetLength is cut to zero.
        for (const RaycastHit& hit : RaycastAll(system->jetRay(), std::max(system->jetLength, 0.0f))) {
            // The emitter's own colliders are neither hit nor block the jet, even solid ones.
            if (hit.gameObject == own || (ownBody != nullptr && hit.rigidbody == ownBody)) {
                continue;
            }
            Event event;
            event.kind = EventKind::ParticleHit;
            event.a = hit.collider;
            event.emitter = system;
            event.orderA = i;
            // Counts on across all jets, so sorting the events keeps the hits of each jet in order
            // of distance.
            event.orderB = order++;
            events_.push_back(event);
            if (!hit.collider->isTrigger) {
                break; // the jet stops at the first solid collider
            }
        }
    }
}

template <class Visit>
void PhysicsService::rayCandidates(const Ray& ray, float maxDistance, Visit&& visit) const {
    // Still colliders waiting to be looked at again may have moved since their box was filed:
    // they are tried from the list instead.
    still_.queryRay(ray, maxDistance, [&](std::uint32_t item) {
        Collider* collider = stillByLeaf_[item];
        if (collider != nullptr && collider->dirtySlot_ == Collider::kNoSlot) {
            visit(*collider);
        }
    });
    for (Collider* mover : movers_) {
        if (mover->dirtySlot_ == Collider::kNoSlot) {
            visit(*mover);
        }
    }
    for (Collider* collider : lookAgain_) {
        visit(*collider);
    }
}

std::vector<RaycastHit> PhysicsService::RaycastAll(const Ray& ray, float maxDistance) const {
    std::vector<RaycastHit> hits;
    rayCandidates(ray, maxDistance, [&](Collider& collider) {
        if (!collider.isActiveAndEnabled()) {
            return;
        }
        if (const auto hit = shapeRaycast(collider.worldShape(), ray, maxDistance)) {
            hits.push_back({&collider, &collider.gameObject(), collider.attachedRigidbody(),
                            ray.GetPoint(hit->distance), hit->normal, hit->distance});
        }
    });
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        return x.distance < y.distance ||
               (x.distance == y.distance && x.collider->sequence() < y.collider->sequence());
    });
    return hits;
}

bool PhysicsService::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    bool found = false;
    rayCandidates(ray, maxDistance, [&](Collider& collider) {
        if (!collider.isActiveAndEnabled()) {
            return;
        }
        const auto candidate = shapeRaycast(collider.worldShape(), ray, maxDistance);
        if (!candidate || (found && (candidate->distance > hit.distance ||
                                     (candidate->distance == hit.distance &&
                                      collider.sequence() > hit.collider->sequence())))) {
            return;
        }
        hit = {&collider,         &collider.gameObject(), nullptr, ray.GetPoint(candidate->distance),
               candidate->normal, candidate->distance};
        found = true;
    });
    if (found) {
        hit.rigidbody = hit.collider->attachedRigidbody();
    }
    return found;
}

// Reads the pairs kept by the last contact search, solid and trigger alike, not the present
// shapes. A pair stores its colliders in registration order, so both argument orders are compared.
bool PhysicsService::touching(const Collider& a, const Collider& b) const {
    const auto found = pairs_.find(pairKey(a, b));
    return found != pairs_.end() && ((found->second.a == &a && found->second.b == &b) ||
                                     (found->second.a == &b && found->second.b == &a));
}

void PhysicsService::addContactWatcher(ContactWatcher& watcher) {
    if (std::find(watchers_.begin(), watchers_.end(), &watcher) == watchers_.end()) {
        watchers_.push_back(&watcher);
    }
}

void PhysicsService::removeContactWatcher(ContactWatcher& watcher) {
    std::erase(watchers_, &watcher);
}

void PhysicsService::deliver(std::vector<Event>& events) {
    for (const Event& event : events) {
        if (event.kind == EventKind::TriggerEnter) {
            // Watchers hear of an entry before the objects do. The loop runs over a copy, so a
            // watcher may add or remove watchers during the call.
            for (ContactWatcher* watcher : std::vector<ContactWatcher*>(watchers_)) {
                watcher->triggerEntered(*event.a, *event.b);
            }
        }
        if (event.kind == EventKind::ParticleHit) {
            deliverTo(&event.emitter->gameObject(), event, false);
            deliverSide(event.a, event, true);
            continue;
        }
        deliverSide(event.a, event, true);
        deliverSide(event.b, event, false);
    }
}

void PhysicsService::deliverSide(Collider* collider, const Event& event, bool sideA) {
    GameObject* own = &collider->gameObject();
    deliverTo(own, event, sideA);
    // The body's object hears of it too, so a script on a car can react to a collider on its
    // child. When both are the same object it has just been told and must not be called twice.
    if (const Rigidbody* body = collider->attachedRigidbody();
        body != nullptr && &body->gameObject() != own) {
        deliverTo(&body->gameObject(), event, sideA);
    }
}

void PhysicsService::deliverTo(GameObject* object, const Event& event, bool sideA) {
    if (!object->hearsContacts()) {
        return; // none of its components has a contact hook: nothing would be called
    }
    Collider* other = sideA ? event.b : event.a;
    const auto& components = object->components();
    // Indexing, and the object checked before each call: a handler may add components or
    // deactivate or destroy its own object.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!object->activeInHierarchy() || object->isDestroyed()) {
            return;
        }
        Behaviour* behaviour = components[i]->asBehaviour();
        if (behaviour == nullptr || behaviour->isDestroyed()) {
            continue;
        }
        const char* hook = "";
        try {
            switch (event.kind) {
            case EventKind::TriggerEnter:
                hook = "OnTriggerEnter";
                behaviour->OnTriggerEnter(other);
                break;
            case EventKind::TriggerStay:
                hook = "OnTriggerStay";
                behaviour->OnTriggerStay(other);
                break;
            case EventKind::TriggerExit:
                hook = "OnTriggerExit";
                behaviour->OnTriggerExit(other);
                break;
            case EventKind::CollisionEnter:
                hook = "OnCollisionEnter";
                behaviour->OnCollisionEnter(sideA ? event.forA : event.forB);
                break;
            case EventKind::ParticleHit:
                hook = "OnParticleCollision";
                // The emitter's side learns what was hit; the hit side learns who emitted.
                behaviour->OnParticleCollision(sideA ? &event.emitter->gameObject() : &event.a->gameObject());
                break;
            }
        } catch (...) {
            engine().error("{} threw: {}", hook, detail::currentExceptionText());
        }
    }
}

} // namespace furrow
