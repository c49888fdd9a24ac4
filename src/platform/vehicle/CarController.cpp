#include "platform/vehicle/CarController.h"

#include "platform/core/Engine.h"
#include "platform/input/InputService.h"

#include <algorithm>
#include <cmath>

namespace furrow {

FURROW_REGISTER(CarController)

namespace {

constexpr float kKmhPerMs = 3.6f;

/// `value` moved toward 0 by `amount` without crossing it.
float towardZero(float value, float amount) {
    return value > 0 ? std::max(0.0f, value - amount) : std::min(0.0f, value + amount);
}

} // namespace

Vec3 CarController::velocity() const noexcept {
    return transform().forward() * forwardSpeed_;
}

void CarController::setVelocity(Vec3 velocity) noexcept {
    forwardSpeed_ = glm::dot(velocity, transform().forward());
    speed = std::abs(forwardSpeed_) * kKmhPerMs;
}

void CarController::SetFrozen(bool on) {
    frozen = on;
    if (on) {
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

void CarController::FixedUpdate() {
    if (useInputAxes) {
        readControls();
    }
    const float throttle = input(throttleInput, -1, 1, "throttleInput");
    const float brake = input(brakeInput, 0, 1, "brakeInput");
    const float steer = input(steerInput, -1, 1, "steerInput");
    if (frozen) {
        forwardSpeed_ = 0;
        speed = 0;
        return;
    }
    const float dt = engine().clock().deltaTime();
    const float drive = engineRunning && fuelInput > 0 ? throttle : 0.0f;
    const float maxForward = std::max(0.0f, maxspeed) / kKmhPerMs;
    const float maxBackward = std::max(0.0f, maxReverseSpeed) / kKmhPerMs;
    float v = forwardSpeed_;
    if (drive > 0 && v < maxForward) {
        v = std::min(v + acceleration * drive * dt, maxForward);
    } else if (drive < 0 && v > -maxBackward) {
        v = std::max(v + acceleration * drive * dt, -maxBackward);
    }
    const float deceleration = brake * brakeDeceleration + (handbrakeInput ? handbrakeDeceleration : 0.0f) +
                               (drive == 0 ? rollingDeceleration : 0.0f);
    v = towardZero(v, std::max(0.0f, deceleration) * dt);
    forwardSpeed_ = v;
    speed = std::abs(v) * kKmhPerMs;

    Transform& body = transform();
    if (steer != 0 && v != 0 && wheelBase > 0) {
        const float turnRate = v * std::tan(glm::radians(steer * maxSteerAngle)) / wheelBase; // rad/s
        body.Rotate(kUp, glm::degrees(turnRate * dt), Space::World);
    }
    body.setPosition(body.position() + body.forward() * (v * dt));
}

} // namespace furrow
