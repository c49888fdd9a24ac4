/*
 * Moves a dynamic body by one physics step and measures the speed of a kinematic one. Forces and
 * torques gather in pending sums between steps; integrate turns them into velocity, clears them,
 * then applies drag and constraints before it moves the transform. The lifecycle hooks report the
 * body to PhysicsService, and those other than Awake do nothing while service_ is null.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsService.h"

#include <algorithm>
#include <cmath>

namespace furrow {

FURROW_REGISTER(Rigidbody)

std::span<const EnumEntry> enumEntries(RigidbodyConstraints) {
    static constexpr std::array<EnumEntry, 10> entries{{
        {"None", 0},
        {"FreezePositionX", static_cast<int>(RigidbodyConstraints::FreezePositionX)},
        {"FreezePositionY", static_cast<int>(RigidbodyConstraints::FreezePositionY)},
        {"FreezePositionZ", static_cast<int>(RigidbodyConstraints::FreezePositionZ)},
        {"FreezeRotationX", static_cast<int>(RigidbodyConstraints::FreezeRotationX)},
        {"FreezeRotationY", static_cast<int>(RigidbodyConstraints::FreezeRotationY)},
        {"FreezeRotationZ", static_cast<int>(RigidbodyConstraints::FreezeRotationZ)},
        {"FreezePosition", static_cast<int>(RigidbodyConstraints::FreezePosition)},
        {"FreezeRotation", static_cast<int>(RigidbodyConstraints::FreezeRotation)},
        {"FreezeAll", static_cast<int>(RigidbodyConstraints::FreezeAll)},
    }};
    return entries;
}

std::span<const EnumEntry> enumEntries(ForceMode) {
    // The numbers must follow the order of ForceMode's enumerators, which count from 0.
    static constexpr std::array<EnumEntry, 4> entries{{
        {"Force", 0},
        {"Acceleration", 1},
        {"Impulse", 2},
        {"VelocityChange", 3},
    }};
    return entries;
}

void Rigidbody::declare(ClassBuilder<Rigidbody>& c) {
    c.fields<&Rigidbody::mass, &Rigidbody::drag, &Rigidbody::angularDrag, &Rigidbody::useGravity,
             &Rigidbody::isKinematic, &Rigidbody::constraints, &Rigidbody::velocity,
             &Rigidbody::angularVelocity>();
}

namespace {

// The floor keeps a zero mass from dividing by zero and a negative one from reversing the push:
// mass 0 gives about 1e6.
float inverseMass(float mass) noexcept {
    return 1.0f / std::max(mass, 1e-6f);
}

// With mass 2, a Force of 10 adds 5 to the acceleration, worth 0.1 of velocity in a 0.02 s step;
// an Impulse of 10 adds 5 of velocity whatever the step length.
void addByMode(Vec3 amount, ForceMode mode, float mass, Vec3& acceleration, Vec3& change) noexcept {
    switch (mode) {
    case ForceMode::Force:
        acceleration += amount * inverseMass(mass);
        break;
    case ForceMode::Acceleration:
        acceleration += amount;
        break;
    case ForceMode::Impulse:
        change += amount * inverseMass(mass);
        break;
    case ForceMode::VelocityChange:
        change += amount;
        break;
    }
}

} // namespace

void Rigidbody::AddForce(Vec3 force, ForceMode mode) noexcept {
    addByMode(force, mode, mass, acceleration_, velocityChange_);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) noexcept {
    addByMode(torque, mode, mass, angularAcceleration_, angularVelocityChange_);
}

Vec3 Rigidbody::position() const noexcept {
    return transform().position();
}

void Rigidbody::Awake() {
    engine().service<PhysicsService>().addBody(*this);
}

// Its colliders move with it only while it is active: the step looks at them again.
void Rigidbody::OnEnable() {
    if (service_ != nullptr) {
        service_->bodyChanged(*this);
    }
}

void Rigidbody::OnDisable() {
    if (service_ != nullptr) {
        service_->bodyChanged(*this);
    }
}

void Rigidbody::OnDestroy() {
    if (service_ != nullptr) {
        service_->removeBody(*this);
    }
}

void Rigidbody::applyConstraints(Vec3& linear, Vec3& angular) const noexcept {
    using C = RigidbodyConstraints;
    const C position[3] = {C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ};
    const C rotation[3] = {C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ};
    for (int i = 0; i < 3; ++i) {
        // Single flags are tested, so a combined value such as FreezePosition zeroes all three
        // linear axes.
        if (hasAll(constraints, position[i])) {
            linear[i] = 0;
        }
        if (hasAll(constraints, rotation[i])) {
            angular[i] = 0;
        }
    }
}

void Rigidbody::integrate(float dt, Vec3 gravity) noexcept {
    Transform& t = transform();
    const Vec3 now = t.position();
    if (isKinematic) {
        // Moved by code: the step only measures how fast, for contacts.
        velocity = measured_ && dt > 0 ? (now - lastPosition_) / dt : Vec3(0);
        // Forces added while kinematic are dropped, so they cannot burst out once the body turns
        // dynamic.
        acceleration_ = velocityChange_ = angularAcceleration_ = angularVelocityChange_ = Vec3(0);
        lastPosition_ = now;
        measured_ = true;
        return;
    }
    velocity += velocityChange_ + acceleration_ * dt;
    angularVelocity += angularVelocityChange_ + angularAcceleration_ * dt;
    if (useGravity) {
        velocity += gravity * dt;
    }
    acceleration_ = velocityChange_ = angularAcceleration_ = angularVelocityChange_ = Vec3(0);
    // With drag 2 and dt 0.02 the factor is 0.96. The clamp stops it at 0 when drag * dt exceeds
    // 1, which would otherwise reverse the motion.
    velocity *= std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    angularVelocity *= std::clamp(1.0f - angularDrag * dt, 0.0f, 1.0f);
    // Must follow forces, gravity and drag and precede the move, so that a frozen axis neither
    // moves nor carries velocity into the next step.
    applyConstraints(velocity, angularVelocity);
    t.setPosition(now + velocity * dt);
    const float speed = glm::length(angularVelocity);
    // Guards the division by speed. The step's turn multiplies from the left, so it is about world
    // axes, and normalising keeps rounding errors from building up.
    if (speed > 0) {
        t.setRotation(glm::normalize(glm::angleAxis(speed * dt, angularVelocity / speed) * t.rotation()));
    }
    // Kept for dynamic bodies too, so one that turns kinematic measures its first velocity from
    // here.
    lastPosition_ = t.position();
    measured_ = true;
}

} // namespace furrow
