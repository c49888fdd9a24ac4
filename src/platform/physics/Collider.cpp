#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"

namespace furrow {

FURROW_REGISTER(Collider)

void Collider::declare(ClassBuilder<Collider>& c) {
    c.fields<&Collider::isTrigger>();
}

Rigidbody* Collider::attachedRigidbody() const noexcept {
    // Asked at every contact: looked up again only when a component came or went or a parent
    // changed somewhere.
    if (const std::uint64_t version = engine().hierarchyVersion(); version != attachedSeen_) {
        attached_ = findAttachedRigidbody();
        attachedSeen_ = version;
    }
    return attached_;
}

Rigidbody* Collider::findAttachedRigidbody() const noexcept {
    // By declaration rather than dynamic_cast: the physics step asks this of every collider.
    const ClassDecl& wanted = declOf<Rigidbody>();
    for (const GameObject* object = &gameObject(); object != nullptr; object = object->parent()) {
        for (const auto& component : object->components()) {
            if (!component->isDestroyed() && &component->decl() == &wanted) {
                return static_cast<Rigidbody*>(component.get());
            }
        }
    }
    return nullptr;
}

GameObject* Collider::attachedRigidbodyObject() const noexcept {
    const Rigidbody* body = attachedRigidbody();
    return body != nullptr ? &body->gameObject() : nullptr;
}

void Collider::shapeChanged() noexcept {
    if (service_ != nullptr) {
        service_->lookAgain(*this);
    }
}

void Collider::Awake() {
    engine().service<PhysicsService>().addCollider(*this);
}

void Collider::OnEnable() {
    shapeChanged();
}

void Collider::OnDisable() {
    shapeChanged();
}

void Collider::OnDestroy() {
    // Still null when Awake never registered the collider.
    if (service_ != nullptr) {
        service_->removeCollider(*this);
    }
}

} // namespace furrow
