/*
 * Runs the fixed physics step: it moves the bodies, takes the world shape of each active collider,
 * finds and resolves touching pairs, casts particle jets and then calls the hooks of the objects
 * involved. Findings are collected as events and delivered last, so handlers do not run while the
 * step still walks pairs or shapes. pairs_ carries the touching pairs from one step to the next,
 * which is how enter, stay and exit are told apart. Colliders removed in between leave trigger
 * exits in pendingExits_, which the next step or beforeRemoval delivers.
 */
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

GameObject* objectOf(Rigidbody* body) noexcept {
    return body != nullptr ? &body->gameObject() : nullptr;
}

} // namespace

PhysicsService::PhysicsService(Engine& engine)
    : Service(engine) {}

void PhysicsService::addCollider(Collider& collider) {
    // A second call must not hand out a new sequence number, since that number fixes the
    // collider's place in event order and in ties.
    if (collider.service_ == this) {
        return;
    }
    collider.service_ = this;
    collider.sequence_ = nextSequence_++;
    colliders_.push_back(&collider);
}

void PhysicsService::removeCollider(Collider& collider) {
    std::erase(colliders_, &collider);
    collider.service_ = nullptr;
    // Its touching trigger pairs end now; the exits wait for the next step or the end of the frame,
    // whichever comes first, while the collider still exists.
    std::vector<Event> exits;
    // Solid pairs are dropped without an event, as there is no collision exit.
    std::erase_if(pairs_, [&](const auto& entry) {
        const Pair& pair = entry.second;
        if (pair.a != &collider && pair.b != &collider) {
            return false;
        }
        if (pair.trigger) {
            Event exit;
            exit.kind = EventKind::TriggerExit;
            exit.a = pair.a;
            exit.b = pair.b;
            exit.orderA = pair.a->sequence();
            exit.orderB = pair.b->sequence();
            exits.push_back(exit);
        }
        return true;
    });
    std::sort(exits.begin(), exits.end(), [](const Event& x, const Event& y) {
        return x.orderA < y.orderA || (x.orderA == y.orderA && x.orderB < y.orderB);
    });
    pendingExits_.insert(pendingExits_.end(), exits.begin(), exits.end());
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

// Fills live_ and proxies_ side by side, so an index from the broad phase also finds its collider
// in live_; an entry skipped in one must be skipped in the other.
void PhysicsService::gatherColliders() {
    live_.clear();
    proxies_.clear();
    const Vec3 offset{contactOffset};
    for (Collider* collider : colliders_) {
        if (!collider->isActiveAndEnabled()) {
            continue;
        }
        Rigidbody* body = collider->attachedRigidbody();
        // A collider under a disabled body counts as having none: it is still for this step and is
        // not pushed.
        if (body != nullptr && !body->isActiveAndEnabled()) {
            body = nullptr;
        }
        Live entry{collider, body, collider->worldShape()};
        // Boxes grow by contactOffset on every side, so shapes near enough for shapeContact to
        // report are not lost here. With an offset of 0.01, boxes 0.015 apart still pair up.
        Aabb box = entry.shape.bounds();
        box.min -= offset;
        box.max += offset;
        // A kinematic body counts as movable too, so its pairs with still colliders are reported
        // although it is not pushed.
        proxies_.push_back({box, body != nullptr});
        live_.push_back(entry);
    }
    stats_.colliders = static_cast<int>(live_.size());
}

// Each touching pair is either carried over and marked with the step number or entered anew.
// Whatever still has an older number at the end has come apart or is no longer tested, for
// instance because a collider was disabled.
void PhysicsService::findContacts() {
    const auto& candidates = broadPhase_.findPairs(proxies_);
    stats_.broadPairs = static_cast<int>(candidates.size());
    for (const auto& [first, second] : candidates) {
        Live* a = &live_[first];
        Live* b = &live_[second];
        if (a->body != nullptr && a->body == b->body) {
            continue; // parts of one body never touch each other
        }
        ++stats_.pairTests;
        std::optional<ShapeContact> contact = shapeContact(a->shape, b->shape, contactOffset);
        if (!contact) {
            continue;
        }
        ++stats_.touchingPairs;
        // Makes a the collider registered first. The normal turns along with the swap so that it
        // keeps pointing from a to b, as resolve needs.
        if (a->collider->sequence() > b->collider->sequence()) {
            std::swap(a, b);
            contact->normal = -contact->normal;
        }
        const bool trigger = a->collider->isTrigger || b->collider->isTrigger;
        const std::uint64_t key = pairKey(*a->collider, *b->collider);
        Event event;
        event.a = a->collider;
        event.b = b->collider;
        event.orderA = a->collider->sequence();
        event.orderB = b->collider->sequence();
        if (!trigger) {
            // Read before resolve changes them, so the hooks learn the speed of the impact and not
            // what is left of it; an earlier pair of the same step may have changed them already.
            const Vec3 va = velocityOf(a->body);
            const Vec3 vb = velocityOf(b->body);
            event.forA = collisionWith(*b, contact->point, -contact->normal, va - vb);
            event.forB = collisionWith(*a, contact->point, contact->normal, vb - va);
            // A pair without depth touches only within contactOffset: it is reported but not
            // pushed.
            if (contact->depth > 0) {
                resolve(*a, *b, *contact);
            }
        }
        const auto found = pairs_.find(key);
        // Known with the same kind of contact: a trigger pair repeats as stay, a solid pair is
        // silent until it has parted and touches again.
        if (found != pairs_.end() && found->second.trigger == trigger) {
            found->second.step = step_;
            if (trigger) {
                event.kind = EventKind::TriggerStay;
                events_.push_back(event);
            }
            continue;
        }
        // isTrigger was switched while touching. An old trigger pair gets its exit, an old solid
        // pair has none to get, and the pair then starts over under its new kind.
        if (found != pairs_.end() && found->second.trigger) {
            Event exit = event;
            exit.kind = EventKind::TriggerExit;
            events_.push_back(exit);
        }
        pairs_[key] = Pair{a->collider, b->collider, trigger, step_};
        event.kind = trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter;
        events_.push_back(event);
    }
    std::erase_if(pairs_, [&](const auto& entry) {
        const Pair& pair = entry.second;
        if (pair.step == step_) {
            return false;
        }
        if (pair.trigger) {
            Event exit;
            exit.kind = EventKind::TriggerExit;
            exit.a = pair.a;
            exit.b = pair.b;
            exit.orderA = pair.a->sequence();
            exit.orderB = pair.b->sequence();
            events_.push_back(exit);
        }
        return true;
    });
}

Collision PhysicsService::collisionWith(const Live& other, Vec3 point, Vec3 normal, Vec3 relativeVelocity) {
    return {.collider = other.collider,
            .gameObject = &other.collider->gameObject(),
            .rigidbody = other.body,
            .rigidbodyObject = objectOf(other.body),
            .point = point,
            .normal = normal,
            .relativeVelocity = relativeVelocity};
}

// The normal points from a to b, so a is pushed against it and b along it. Masses 1 and 3 give
// inverses 1 and 1/3, sum 4/3: at depth 0.4, a moves 0.3 and b 0.1. Closing at 4 units per second
// gives an impulse of 3, which changes a by 3 and b by 1 and so cancels the 4.
void PhysicsService::resolve(Live& a, Live& b, const ShapeContact& contact) {
    // No body or a kinematic one has inverse mass 0, as if infinitely heavy. The floor keeps a
    // mass of zero or below from dividing by zero or reversing the push.
    const float inverseA = isDynamic(a.body) ? 1.0f / std::max(a.body->mass, 1e-6f) : 0.0f;
    const float inverseB = isDynamic(b.body) ? 1.0f / std::max(b.body->mass, 1e-6f) : 0.0f;
    const float inverseSum = inverseA + inverseB;
    // Neither side can be pushed, and the shares below would divide by zero.
    if (inverseSum <= 0) {
        return;
    }
    const Vec3 n = contact.normal;
    // Out along the axis of least penetration, shared by inverse mass; then the velocity into the
    // contact is taken away (a perfectly inelastic contact, no friction).
    const float approach = glm::dot(velocityOf(b.body) - velocityOf(a.body), n);
    // A negative approach means the two are closing in; sides already separating get no impulse,
    // only the push out of the overlap.
    const float impulse = approach < 0 ? -approach / inverseSum : 0.0f;
    const auto push = [&](const Live& side, float inverse, float sign) {
        if (inverse <= 0) {
            return;
        }
        Rigidbody* body = side.body;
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
        const Shape& shape = side.shape;
        // Equal ends mean a sphere, which includes a capsule whose height leaves no segment.
        if (shape.kind == Shape::Kind::Round && shape.p0 == shape.p1 && shape.radius > 0) {
            const Vec3 out = n * sign; // from the surface towards the ball
            const Vec3 along = velocity - out * glm::dot(velocity, out);
            Vec3 unusedLinear{0};
            // On ground below, with radius 0.5 and sliding at 2 along X, cross((0, 1, 0), (2, 0,
            // 0)) is (0, 0, -2), and dividing by 0.5 gives a spin of (0, 0, -4).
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

// Builds each shape from the collider's present transform, so a query between steps sees objects
// where they are now. Equal distances fall back to registration order, which keeps the result
// repeatable.
std::vector<RaycastHit> PhysicsService::RaycastAll(const Ray& ray, float maxDistance) const {
    std::vector<RaycastHit> hits;
    std::vector<std::uint64_t> order;
    for (Collider* collider : colliders_) {
        if (!collider->isActiveAndEnabled()) {
            continue;
        }
        if (const auto hit = shapeRaycast(collider->worldShape(), ray, maxDistance)) {
            hits.push_back({collider, &collider->gameObject(), collider->attachedRigidbody(),
                            ray.GetPoint(hit->distance), hit->normal, hit->distance});
        }
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        return x.distance < y.distance ||
               (x.distance == y.distance && x.collider->sequence() < y.collider->sequence());
    });
    return hits;
}

// Finds the hit that RaycastAll would list first, without collecting and sorting. hit is written
// only when something is struck, so a miss leaves the caller's value as it was.
bool PhysicsService::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    bool found = false;
    for (Collider* collider : colliders_) {
        if (!collider->isActiveAndEnabled()) {
            continue;
        }
        const auto candidate = shapeRaycast(collider->worldShape(), ray, maxDistance);
        if (!candidate || (found && (candidate->distance > hit.distance ||
                                     (candidate->distance == hit.distance &&
                                      collider->sequence() > hit.collider->sequence())))) {
            continue;
        }
        hit = {collider,          &collider->gameObject(), nullptr, ray.GetPoint(candidate->distance),
               candidate->normal, candidate->distance};
        found = true;
    }
    // Looked up once, for the winner, because it walks up the ancestors.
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
    Collider* other = sideA ? event.b : event.a;
    const auto& components = object->components();
    // Indexing, and the object checked before each call: a handler may add components or
    // deactivate or destroy its own object.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!object->activeInHierarchy() || object->isDestroyed()) {
            return;
        }
        // Whether the behaviour is enabled is not asked: a disabled one on an active object still
        // gets the call.
        auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
        if (behaviour == nullptr || behaviour->isDestroyed()) {
            continue;
        }
        // Set before each call so the catch can name the hook that threw; a failing handler is
        // logged and the remaining components still get theirs.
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
