/*
 * Moves an object in world X and Y from forces, scaled gravity and drag. AddForce gathers amounts
 * divided by mass, and integrate spends them once and clears them. Awake hands the body to
 * PhysicsService, and OnDestroy takes it out if service_ is set.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsService.h"

#include <algorithm>
#include <array>

namespace furrow {

FURROW_REGISTER(Rigidbody2D)

std::span<const EnumEntry> enumEntries(ForceMode2D) {
    static constexpr std::array<EnumEntry, 2> entries{{{"Force", 0}, {"Impulse", 1}}};
    return entries;
}

void Rigidbody2D::declare(ClassBuilder<Rigidbody2D>& c) {
    c.fields<&Rigidbody2D::mass, &Rigidbody2D::drag, &Rigidbody2D::gravityScale, &Rigidbody2D::isKinematic,
             &Rigidbody2D::velocity>();
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) noexcept {
    const float inverse = 1.0f / std::max(mass, 1e-6f);
    if (mode == ForceMode2D::Force) {
        acceleration_ += force * inverse;
    } else {
        velocityChange_ += force * inverse;
    }
}

void Rigidbody2D::Awake() {
    engine().service<PhysicsService>().addBody2D(*this);
}

void Rigidbody2D::OnDestroy() {
    if (service_ != nullptr) {
        service_->removeBody2D(*this);
    }
}

void Rigidbody2D::integrate(float dt, float gravityY) noexcept {
    if (isKinematic) {
        // Pending forces are discarded, but velocity keeps whatever it was set to and moves
        // nothing.
        acceleration_ = velocityChange_ = Vec2(0);
        return;
    }
    // Gravity is an acceleration, so mass plays no part in it.
    velocity += velocityChange_ + acceleration_ * dt + Vec2(0, gravityY * gravityScale) * dt;
    acceleration_ = velocityChange_ = Vec2(0);
    velocity *= std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    Transform& t = transform();
    const Vec3 now = t.position();
    // Z is written back unchanged, which keeps the object at its depth.
    t.setPosition({now.x + velocity.x * dt, now.y + velocity.y * dt, now.z});
}

} // namespace furrow
