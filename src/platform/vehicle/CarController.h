#pragma once
// A simple car: each fixed step moves it from its throttle, brake, handbrake and steering inputs
// with a bicycle model (turn rate = speed × tan(steer angle) / wheel base). Inputs come from the
// on-screen controls (by-name methods) or from scripts (the fields). Units: metres, seconds,
// degrees; speeds the game reads are in km/h.
//
// Without a physics body the car moves its transform itself. With a Rigidbody on its object (or
// the nearest ancestor), the car drives that body's object: a dynamic body gets its velocity from
// the car each fixed step (the forward part the car computes from the body's current velocity, plus
// the body's own vertical part), so gravity, the game's own changes to the velocity and the
// physics step's collisions all act on it; a kinematic body is moved by the car and measures that
// motion as its velocity. With the engine off, or without fuel, the throttle does nothing and the
// car rolls out; a frozen car (`frozen`, or its body's positions all frozen) does not move.

#include "platform/core/Declare.h"

#include <cstdint>
#include <string>

namespace furrow {

class Rigidbody;

class CarController : public Behaviour {
    FURROW_CLASS(CarController, Behaviour)

    // Tuning
    float maxspeed = 80;              // km/h forward
    float maxReverseSpeed = 20;       // km/h backward
    float acceleration = 5;           // m/s² at full throttle
    float brakeDeceleration = 12;     // m/s² at full brake
    float handbrakeDeceleration = 15; // m/s² with the handbrake on
    float rollingDeceleration = 0.5f; // m/s² while no throttle is given
    float wheelBase = 2.5f;           // m between the axles
    float maxSteerAngle = 30;         // degrees at full steering

    // Inputs
    float throttleInput = 0; // -1 (full reverse) .. 1 (full forward)
    float brakeInput = 0;    // 0 .. 1
    float steerInput = 0;    // -1 (full left) .. 1 (full right)
    bool handbrakeInput = false;
    float fuelInput = 1; // 0 (dry) .. 1 (full): the engine drives only while it is above 0
    bool engineRunning = true;
    /// Holds the car where it is, as its body's position constraints all set do.
    bool frozen = false;

    /// Each fixed step takes the inputs from the on-screen controls' named axes and button (an
    /// empty name leaves that input to scripts).
    bool useInputAxes = false;
    std::string throttleAxis = "Vertical";
    std::string steerAxis = "Horizontal";
    std::string brakeAxis;
    std::string handbrakeButton;

    /// The on-screen driving panel.
    Ref<GameObject> drivingPanel;

    /// Current speed in km/h (its size, forward or backward), as of the last fixed step; with a
    /// dynamic body, of its horizontal velocity after the physics step (a wall stops it).
    float speed = 0;

    /// m/s along the car's forward axis (horizontal with a dynamic body), negative when reversing.
    [[nodiscard]] float forwardSpeed() const noexcept { return forwardSpeed_; }
    /// The car's velocity (m/s): a dynamic body's own, otherwise along the forward axis only.
    [[nodiscard]] Vec3 velocity() const noexcept;
    /// Sets the velocity; only its part along the car's forward axis (and a dynamic body's
    /// vertical part) is kept: the tyres hold.
    void setVelocity(Vec3 velocity) noexcept;
    /// The car's physics body: on its object or the nearest ancestor; or null.
    [[nodiscard]] Rigidbody* rigidbody() const noexcept;

    void StartEngine() { engineRunning = true; }
    void StopEngine() { engineRunning = false; }
    void SetThrottle(float value) { throttleInput = value; }
    void SetBrake(float value) { brakeInput = value; }
    void SetSteering(float value) { steerInput = value; }
    void SetHandbrake(bool on) { handbrakeInput = on; }
    void SetFrozen(bool on);
    void ShowPanel() { setPanel(true); }
    void HidePanel() { setPanel(false); }

    void FixedUpdate() override;
    void Update() override;

    static void declare(ClassBuilder<CarController>& c) {
        c.fields<&CarController::maxspeed, &CarController::maxReverseSpeed, &CarController::acceleration,
                 &CarController::brakeDeceleration, &CarController::handbrakeDeceleration,
                 &CarController::rollingDeceleration, &CarController::wheelBase,
                 &CarController::maxSteerAngle, &CarController::throttleInput, &CarController::brakeInput,
                 &CarController::steerInput, &CarController::handbrakeInput, &CarController::fuelInput,
                 &CarController::engineRunning, &CarController::frozen, &CarController::useInputAxes,
                 &CarController::throttleAxis, &CarController::steerAxis, &CarController::brakeAxis,
                 &CarController::handbrakeButton, &CarController::drivingPanel, &CarController::speed>()
            .methods<&CarController::StartEngine, &CarController::StopEngine, &CarController::SetThrottle,
                     &CarController::SetBrake, &CarController::SetSteering, &CarController::SetHandbrake,
                     &CarController::SetFrozen, &CarController::ShowPanel, &CarController::HidePanel>();
    }

private:
    void setPanel(bool visible);
    void readControls();
    /// `value` clamped to [low, high]; a value that is not a number reads as 0, with one error.
    float input(float& value, float low, float high, const char* name);
    /// The body the car drives this step: enabled on an active object; or null.
    [[nodiscard]] Rigidbody* liveBody() const noexcept;
    /// The body's object when there is a live body, else the car's own.
    [[nodiscard]] Transform& chassis(const Rigidbody* body) const noexcept;
    /// The forward speed one step of `dt` after `v` under these inputs.
    [[nodiscard]] float nextForwardSpeed(float v, float throttle, float brake, float dt) const noexcept;
    /// Takes forward speed and speed from a dynamic body's velocity.
    void measure(const Rigidbody& body) noexcept;

    float forwardSpeed_ = 0; // m/s along the forward axis, negative when reversing
    // The body as last found, and the engine's hierarchy version then: found again after a change.
    mutable Rigidbody* body_ = nullptr;
    mutable std::uint64_t bodyVersion_ = 0;
    mutable bool bodyFound_ = false;
};

} // namespace furrow
