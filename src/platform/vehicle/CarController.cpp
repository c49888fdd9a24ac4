/*
 * Moves a car along its forward axis once per fixed step and reports the resulting speed.
 * FixedUpdate reads and clamps the inputs, takes the current forward speed from a dynamic body or
 * from the last step, computes the next one, turns the chassis, and then writes either the body's
 * velocity or the transform's position. Update measures a dynamic body again after the physics
 * step. Throughout, forwardSpeed_ is signed and in m/s, while speed is its unsigned km/h
 * counterpart for the game.
 */
#include "platform/vehicle/CarController.h"

#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace furrow {

FURROW_REGISTER(CarController)

namespace {

constexpr float kKmhPerMs = 3.6f;

/// `value` moved toward 0 by `amount` without crossing it.
float towardZero(float value, float amount) {
    // With -0.1 and an amount of 0.24 the sum is 0.14, and min returns 0: a braked car stops
    // instead of setting off the other way. The amount must not be negative.
    return value > 0 ? std::max(0.0f, value - amount) : std::min(0.0f, value + amount);
}

bool isDynamic(const Rigidbody* body) noexcept {
    return body != nullptr && !body->isKinematic;
}

/// The forward axis laid flat: a dynamic body's vertical motion is gravity's and the ground's, not
/// the engine's. Zero for a car standing on its nose or tail.
Vec3 flatForward(const Transform& chassis) noexcept {
    const Vec3 forward = chassis.forward();
    const Vec3 flat{forward.x, 0, forward.z};
    const float length = glm::length(flat);
    // The length check avoids dividing by zero when forward is vertical; the zero vector then
    // makes the measured forward speed 0.
    return length > 1e-6f ? flat / length : Vec3(0);
}

float horizontalSpeed(Vec3 velocity) noexcept {
    return glm::length(Vec3(velocity.x, 0, velocity.z));
}

} // namespace

Rigidbody* CarController::rigidbody() const noexcept {
    const std::uint64_t version = engine().hierarchyVersion();
    // A null result is cached too, so bodyFound_ is what tells "none there" from "not looked yet".
    // The parents are searched again only when the hierarchy version changes.
    if (!bodyFound_ || bodyVersion_ != version) {
        body_ = gameObject().GetComponentInParent<Rigidbody>();
        bodyVersion_ = version;
        bodyFound_ = true;
    }
    return body_;
}

Rigidbody* CarController::liveBody() const noexcept {
    Rigidbody* body = rigidbody();
    return body != nullptr && body->isActiveAndEnabled() ? body : nullptr;
}

Transform& CarController::chassis(const Rigidbody* body) const noexcept {
    return body != nullptr ? body->transform() : transform();
}

Vec3 CarController::velocity() const noexcept {
    const Rigidbody* body = liveBody();
    if (isDynamic(body)) {
        return body->velocity;
    }
    return chassis(body).forward() * forwardSpeed_;
}

void CarController::setVelocity(Vec3 velocity) noexcept {
    Rigidbody* body = liveBody();
    if (isDynamic(body)) {
        const Vec3 forward = flatForward(body->transform());
        // The sideways part is dropped: for a car facing +z, (3, 2, 4) becomes (0, 2, 4).
        body->velocity = forward * glm::dot(velocity, forward) + Vec3(0, velocity.y, 0);
        measure(*body);
        return;
    }
    forwardSpeed_ = glm::dot(velocity, chassis(body).forward());
    speed = std::abs(forwardSpeed_) * kKmhPerMs;
}

void CarController::measure(const Rigidbody& body) noexcept {
    forwardSpeed_ = glm::dot(body.velocity, flatForward(body.transform()));
    // Sideways sliding counts here but not in forwardSpeed_: facing +z at (3, 0, 4) m/s,
    // forwardSpeed_ is 4 while speed is 5 × 3.6 = 18 km/h.
    speed = horizontalSpeed(body.velocity) * kKmhPerMs;
}

void CarController::SetFrozen(bool on) {
    frozen = on;
    if (on) {
        // Stops the vertical motion as well, once; the frozen branch of FixedUpdate keeps a
        // dynamic body's vertical velocity, so gravity still acts on it.
        setVelocity({0, 0, 0});
    }
}

void CarController::setPanel(bool visible) {
    if (GameObject* panel = drivingPanel.get()) {
        panel->SetActive(visible);
    } else {
        engine().error("CarController on {}: no driving panel to {}", gameObject().path(),
                       visible ? "show" : "hide");
    }
}

float CarController::input(float& value, float low, float high, const char* name) {
    if (std::isnan(value)) {
        engine().error("CarController on {}: {} is not a number; read as 0", gameObject().path(), name);
        // Writing 0 back to the field keeps the same bad value from being reported on every step.
        // The clamp below would let NaN through, and it would spread into the speed and position.
        value = 0;
    }
    return std::clamp(value, low, high);
}

void CarController::readControls() {
    const InputService& controls = engine().service<InputService>();
    if (!throttleAxis.empty()) {
        throttleInput = controls.GetAxis(throttleAxis);
    }
    if (!steerAxis.empty()) {
        steerInput = controls.GetAxis(steerAxis);
    }
    if (!brakeAxis.empty()) {
        brakeInput = std::max(0.0f, controls.GetAxis(brakeAxis));
    }
    if (!handbrakeButton.empty()) {
        handbrakeInput = controls.GetButton(handbrakeButton);
    }
}

float CarController::nextForwardSpeed(float v, float throttle, float brake, float dt) const noexcept {
    const float drive = engineRunning && fuelInput > 0 ? throttle : 0.0f;
    const float maxForward = std::max(0.0f, maxspeed) / kKmhPerMs;
    const float maxBackward = std::max(0.0f, maxReverseSpeed) / kKmhPerMs;
    // The limit only stops the throttle from adding speed; a car already faster than it is not cut
    // back to it. With the default tuning, full throttle at 10 m/s and a 0.02 s step gives 10.1.
    if (drive > 0 && v < maxForward) {
        v = std::min(v + acceleration * drive * dt, maxForward);
    } else if (drive < 0 && v > -maxBackward) {
        v = std::max(v + acceleration * drive * dt, -maxBackward);
    }
    // Rolling resistance applies only without drive, which includes a pressed throttle with the
    // engine off or no fuel. At full brake and no throttle, 12 + 0.5 m/s² over 0.02 s takes off
    // 0.25 m/s.
    const float deceleration = brake * brakeDeceleration + (handbrakeInput ? handbrakeDeceleration : 0.0f) +
                               (drive == 0 ? rollingDeceleration : 0.0f);
    return towardZero(v, std::max(0.0f, deceleration) * dt);
}

void CarController::FixedUpdate() {
    if (useInputAxes) {
        readControls();
    }
    const float throttle = input(throttleInput, -1, 1, "throttleInput");
    const float brake = input(brakeInput, 0, 1, "brakeInput");
    const float steer = input(steerInput, -1, 1, "steerInput");
    Rigidbody* body = liveBody();
    const bool dynamic = isDynamic(body);
    if (frozen || (body != nullptr && hasAll(body->constraints, RigidbodyConstraints::FreezePosition))) {
        if (dynamic) {
            body->velocity = {0, body->velocity.y, 0};
        }
        forwardSpeed_ = 0;
        speed = 0;
        return;
    }
    if (dynamic) {
        // The velocity the physics step and the game left: a wall may have stopped the car, or the
        // game slowed it.
        measure(*body);
    }
    const float dt = engine().clock().deltaTime();
    const float v = nextForwardSpeed(forwardSpeed_, throttle, brake, dt);
    forwardSpeed_ = v;
    speed = std::abs(v) * kKmhPerMs;

    Transform& car = chassis(body);
    // A standing car does not turn, and the wheel base check guards the division. The sign of v
    // reverses the turn when backing up. At 10 m/s and full default steering the rate is 10 ×
    // tan(30°) / 2.5, about 2.31 rad/s.
    if (steer != 0 && v != 0 && wheelBase > 0) {
        const float turnRate = v * std::tan(glm::radians(steer * maxSteerAngle)) / wheelBase; // rad/s
        car.Rotate(kUp, glm::degrees(turnRate * dt), Space::World);
    }
    if (dynamic) {
        // The heading is read after the rotation, so the velocity already follows the new
        // direction. The vertical part stays with gravity and the ground.
        body->velocity = flatForward(car) * v + Vec3(0, body->velocity.y, 0);
    } else {
        // Uses the full forward axis, not the flat one, so a pitched car without a dynamic body
        // climbs or descends.
        car.setPosition(car.position() + car.forward() * (v * dt));
    }
}

void CarController::Update() {
    // The physics step ran after FixedUpdate: report what it made of the car's motion.
    if (const Rigidbody* body = liveBody(); isDynamic(body)) {
        measure(*body);
    }
}

} // namespace furrow
