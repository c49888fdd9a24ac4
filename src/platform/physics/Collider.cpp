#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"

namespace furrow {

FURROW_REGISTER(Collider)

void Collider::declare(ClassBuilder<Collider>& c) {
    c.field<&Collider::isTrigger>("isTrigger");
}

Rigidbody* Collider::attachedRigidbody() const noexcept {
    return gameObject().GetComponentInParent<Rigidbody>();
}

void Collider::Awake() {
    engine().service<PhysicsService>().addCollider(*this);
}

void Collider::OnDestroy() {
    if (service_ != nullptr) {
        service_->removeCollider(*this);
    }
}

} // namespace furrow
