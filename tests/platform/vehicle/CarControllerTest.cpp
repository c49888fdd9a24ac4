/*
 * Drives a car without a rigidbody and compares its motion with worked-out physics: distance from
 * rest, braking distance, top speed and turning rate. Tests feed it through setters, public input
 * fields, named axes or messages, then run frames and read the transform and speeds back. The
 * field speed is in km/h while forwardSpeed is in m/s, hence the factor 3.6. Motion advances in
 * fixed steps of 0.02 s but frames run at 60 Hz, so the tolerances leave room for about one step.
 */
#include "platform/vehicle/CarController.h"

#include "platform/core/Engine.h"
#include "platform/input/InputService.h"

#include <gtest/gtest.h>

#include <cmath>

namespace furrow {
namespace {

class CarControllerTest : public ::testing::Test {
protected:
    CarControllerTest() {
        engine.logger().addSink(&log);
        car = engine.CreateGameObject("Car")->AddComponent<CarController>();
    }
    // The log member is declared after the engine and so is destroyed before it; detaching the
    // sink here keeps the logger from writing to a dead object during engine shutdown.
    ~CarControllerTest() override { engine.logger().removeSink(&log); }

    /// Runs frames until `done` holds or `limit` seconds passed; the seconds it took.
    template <class Done>
    double runUntil(Done done, double limit) {
        const double start = engine.clock().unscaledTime();
        // The condition is tested before the first frame, so one that already holds returns 0.
        // Reaching the limit is not a failure in itself: the caller has to check the returned time
        // or the car's state. Unscaled time keeps the limit valid whatever the time scale.
        while (!done() && engine.clock().unscaledTime() - start < limit) {
            engine.runFrame();
        }
        return engine.clock().unscaledTime() - start;
    }

    Engine engine;
    CaptureSink log;
    CarController* car = nullptr;
};

TEST_F(CarControllerTest, FullThrottleReachesAPointAheadAndTheBrakeStopsIt) {
    car->acceleration = 5;
    car->maxspeed = 200;
    car->SetThrottle(1);
    // From rest at 5 m/s², 20 m take sqrt(2 * 20 / 5) = 2.83 s.
    const double took = runUntil([&] { return car->transform().position().z >= 20; }, 10);
    EXPECT_NEAR(took, std::sqrt(8.0), 0.05);
    EXPECT_NEAR(car->transform().position().x, 0, 1e-4);
    // About 5 × 2.83 × 3.6 = 51 km/h, well below the cap of 200, so the cap plays no part in the
    // timing above.
    EXPECT_NEAR(car->speed, 5 * took * 3.6, 1.0) << "km/h";

    car->SetThrottle(0);
    car->SetBrake(1);
    // Taken before the brake acts. From about 14.1 m/s the expected stopping distance is 200 / 25
    // = 8 m, give or take 0.28 m.
    const float v = car->forwardSpeed();
    const float z = car->transform().position().z;
    runUntil([&] { return car->speed == 0; }, 10);
    // v² / (2 × (brake + rolling deceleration)), within a step's travel.
    EXPECT_NEAR(car->transform().position().z - z, v * v / (2 * 12.5f), v * 0.02f);
    const Vec3 stopped = car->transform().position();
    engine.runSeconds(1);
    EXPECT_EQ(car->transform().position(), stopped) << "a braked car does not roll backwards";
}

TEST_F(CarControllerTest, SpeedIsCappedAtMaxspeedInKmh) {
    car->maxspeed = 36; // 10 m/s
    car->acceleration = 20;
    car->SetThrottle(1);
    // At 20 m/s² the cap of 10 m/s is reached after half a second; the remaining time shows that
    // the speed stays there.
    engine.runSeconds(3);
    EXPECT_FLOAT_EQ(car->speed, 36);
    EXPECT_FLOAT_EQ(car->forwardSpeed(), 10);
}

TEST_F(CarControllerTest, ThrottleDrivesOnlyARunningEngineWithFuelOnAFreeBody) {
    struct Case {
        const char* name;
        bool engineRunning;
        float fuel;
        bool frozen;
        bool moves;
    };
    for (const Case& c :
         {Case{"running with fuel", true, 1, false, true}, Case{"engine off", false, 1, false, false},
          Case{"dry tank", true, 0, false, false}, Case{"frozen body", true, 1, true, false}}) {
        SCOPED_TRACE(c.name);
        // All rows share one car, so its place and velocity are reset first; otherwise the
        // distance driven in the first row would count as movement in the later ones.
        car->transform().setPosition({0, 0, 0});
        car->setVelocity({0, 0, 0});
        car->engineRunning = c.engineRunning;
        car->fuelInput = c.fuel;
        car->SetFrozen(c.frozen);
        car->SetThrottle(1);
        engine.runSeconds(1);
        // A second at 5 m/s² covers about 2.5 m, so 1 m clearly separates driving from standing
        // still.
        EXPECT_EQ(car->transform().position().z > 1, c.moves);
    }
}

TEST_F(CarControllerTest, ACarWhoseEngineDiedCoastsAndTheGameCanSlowItsBody) {
    car->rollingDeceleration = 0;
    car->setVelocity({0, 0, 20});
    car->StopEngine();
    car->SetThrottle(1);
    engine.runSeconds(1);
    EXPECT_FLOAT_EQ(car->forwardSpeed(), 20) << "coasting, throttle ignored";
    // No frame runs after this call, so the check below also shows that speed follows a new
    // velocity at once: 20 × 0.98 × 3.6 = 70.56 km/h.
    car->setVelocity(car->velocity() * 0.98f);
    EXPECT_FLOAT_EQ(car->speed, 20 * 0.98f * 3.6f);
}

TEST_F(CarControllerTest, SteeringTurnsAtTheBicycleModelRate) {
    // Without rolling deceleration the speed stays at 10 m/s, which keeps the yaw rate constant
    // for the formula below.
    car->rollingDeceleration = 0;
    car->setVelocity({0, 0, 10});
    car->SetSteering(1); // right
    engine.runSeconds(0.5);
    // yaw rate = v tan(30°) / wheel base = 10 × 0.577 / 2.5 rad/s ≈ 132.3°/s; 0.5 s of frames at
    // 60 Hz hold 25 fixed steps of 0.02 s.
    EXPECT_NEAR(car->transform().eulerAngles().y,
                glm::degrees(10 * std::tan(glm::radians(30.0f)) / 2.5f) * 0.5f, 0.5f);
    EXPECT_GT(car->transform().position().x, 0) << "a right turn heads toward +X";
}

TEST_F(CarControllerTest, InputsAreClampedAndANaNInputIsReportedAndReadAsZero) {
    car->throttleInput = 7;
    // Raised so that the cap cannot hide a missing clamp: an unclamped throttle of 7 would reach
    // about 35 m/s in this second.
    car->maxspeed = 1000;
    engine.runSeconds(1);
    EXPECT_NEAR(car->forwardSpeed(), 5, 0.11) << "throttle 7 acts as 1";
    // Written straight to the field, so the value is caught when the car reads its input and not
    // in a setter.
    car->throttleInput = std::nanf("");
    engine.runFrames(2); // a 60 Hz frame does not always hold a 0.02 s step
    EXPECT_EQ(car->throttleInput, 0);
    EXPECT_TRUE(log.contains("CarController on Car: throttleInput is not a number; read as 0"));
}

TEST_F(CarControllerTest, TheOnScreenControlsDriveTheCarThroughNamedAxes) {
    InputService& controls = engine.service<InputService>();
    car->useInputAxes = true;
    car->handbrakeButton = "Handbrake";
    controls.SetAxis("Vertical", 1);
    controls.SetAxis("Horizontal", -1);
    engine.runSeconds(1);
    EXPECT_EQ(car->throttleInput, 1);
    EXPECT_EQ(car->steerInput, -1);
    EXPECT_LT(car->transform().position().x, 0) << "full left";
    EXPECT_GT(car->transform().position().z, 1);

    // The axis held its value through the whole second above, so the throttle has to be released
    // explicitly before the handbrake is tested.
    controls.SetAxis("Vertical", 0);
    controls.SetButtonDown("Handbrake");
    engine.runSeconds(1);
    EXPECT_TRUE(car->handbrakeInput);
    EXPECT_EQ(car->speed, 0);
}

TEST_F(CarControllerTest, ThePanelIsShownAndHiddenByName) {
    GameObject* panel = engine.CreateGameObject("DrivingPanel");
    panel->SetActive(false);
    car->drivingPanel = panel;
    car->SendMessage("ShowPanel");
    EXPECT_TRUE(panel->activeSelf());
    car->SendMessage("HidePanel");
    EXPECT_FALSE(panel->activeSelf());
    // A message can carry an argument, here the throttle value, which lands in throttleInput
    // without a frame being run.
    car->SendMessage("SetThrottle", MessageArg::of(0.5f));
    EXPECT_EQ(car->throttleInput, 0.5f);
}

} // namespace
} // namespace furrow
