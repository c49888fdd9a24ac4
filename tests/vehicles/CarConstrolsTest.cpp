/*
 * Runs Car_Constrols through its fuel life: draining by throttle, the low-fuel warning, running
 * dry and refuelling. A test calls build() to get a woken car, sets the throttle or presses the
 * station's button, advances the engine, then reads the component, the car and the panels. Sounds
 * are observed as entries in the trace and level completions as log lines. Delays are bracketed by
 * a check shortly before the moment is due and another shortly after it.
 */
#include "vehicles/Car_Constrols.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/CarController.h"
#include "support/EngineFixture.h"
#include "support/LevelManagerProbe.h"
#include "support/VecAsserts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace furrow {
namespace {

struct CarConstrolsTest : ::testing::Test {
    testing::EngineFixture world;
    // Must follow world: it is built from that engine and log, and is destroyed before them.
    testing::LevelManagerProbe level{world.engine, world.log};
    Engine& engine = world.engine;
    AudioClip engineOff, beep, fuelEnd;
    GameObject* panel = nullptr;
    GameObject* dashboard = nullptr;
    GameObject* fillButton = nullptr;
    Image* fuelbar = nullptr;
    CarController* car = nullptr;
    Rigidbody* body = nullptr;

    CarConstrolsTest() {
        for (AudioClip* clip : {&engineOff, &beep, &fuelEnd}) {
            clip->length = 0.5f;
        }
        panel = inactive("DrivingPanel");
        dashboard = inactive("Dashboard");
        // As a child of the inactive dashboard, the bar becomes active in the scene only once the
        // component shows the dashboard.
        fuelbar = engine.CreateGameObject("FuelBar", &dashboard->transform())->AddComponent<Image>();
        fillButton = inactive("FillButton");
    }

    GameObject* inactive(const char* name) {
        GameObject* object = engine.CreateGameObject(name);
        object->SetActive(false);
        return object;
    }

    /// A car at the start marker with a full-strength fuel model, configured before it wakes.
    Car_Constrols* build(double fuel, const std::function<void(Car_Constrols&)>& configure = {}) {
        // Position and rotation differ from the origin, so a car that was never moved to its
        // marker cannot pass for one that was.
        GameObject* start = engine.CreateGameObject("Start");
        start->transform().setPosition({5, 0, 5});
        start->transform().setEulerAngles({0, 180, 0});
        GameObject* object = inactive("Car");
        body = object->AddComponent<Rigidbody>();
        body->isKinematic = true;
        car = object->AddComponent<CarController>();
        // With both decelerations at zero, the car does not slow by itself, and the coasting test
        // sees only the slowdown that Car_Constrols applies.
        car->brakeDeceleration = 0;
        car->rollingDeceleration = 0;
        auto* controls = object->AddComponent<Car_Constrols>();
        controls->carPosition = start;
        controls->veh_Ui = panel;
        controls->veh_DashBoard = dashboard;
        controls->usePetrol = true;
        controls->startMe = true;
        controls->fuel = fuel;
        controls->fuelbar = fuelbar;
        controls->myBtn = fillButton;
        controls->fillValue = 0.15f;
        controls->engineOffClip = &engineOff;
        controls->warningBeep = &beep;
        controls->fuelEndClip = &fuelEnd;
        // Runs after the defaults, so it can override them, and before activation, so the
        // component wakes with the changed values.
        if (configure) {
            configure(*controls);
        }
        object->SetActive(true);
        // This frame already uses fuel when startMe is set: at zero throttle a tank of 0.6 comes
        // back as 0.5999.
        engine.runFrame();
        return controls;
    }

    // Counts over the whole test so far, so a later expectation includes earlier sounds. The
    // closing quote in the needle keeps a source whose name merely begins the same from matching.
    [[nodiscard]] std::size_t played(const char* source) const {
        const std::vector<std::string> audio = world.traced("audio");
        const std::string needle = fmt::format("on '{}'", source);
        return static_cast<std::size_t>(
            std::count_if(audio.begin(), audio.end(),
                          [&](const std::string& line) { return line.find(needle) != std::string::npos; }));
    }
};

TEST_F(CarConstrolsTest, StartPlacesTheCarAndShowsItsPanels) {
    Car_Constrols* controls = build(0.6);
    testing::expectNear(controls->transform().position(), {5, 0, 5});
    testing::expectNear(controls->transform().eulerAngles(), {0, 180, 0});
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(dashboard->activeSelf());
    EXPECT_EQ(controls->vehControl.get(), car);
    // The tolerance covers the 0.0001 used by the frame inside build().
    EXPECT_NEAR(fuelbar->fillAmount(), 0.6f, 1e-3);
}

TEST_F(CarConstrolsTest, FuelIsUsedPerFrameByThrottle) {
    struct Case {
        float throttle;
        bool engineRunning;
        bool startMe;
        double perFrame;
    };
    // The fuel used per frame at a consumption of 0.0005, as numbers: a fifth (0.0001), a third
    // (0.000166667) or all of it, by the throttle's band; none with the engine off and no throttle,
    // or before the car is started.
    const Case cases[] = {
        {0.0f, true, true, 0.0001},      {0.1f, true, true, 0.0001},       {0.2f, true, true, 0.0001},
        {0.3f, true, true, 0.000166667}, {0.5f, true, true, 0.0001},       {0.7f, true, true, 0.0005},
        {1.0f, true, true, 0.0005},      {-0.5f, true, true, 0.000166667}, {-1.0f, true, true, 0.000166667},
        {1.0f, false, true, 0.0005},     {0.0f, false, true, 0},           {1.0f, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "throttle " << c.throttle << (c.engineRunning ? "" : ", engine off")
                     << (c.startMe ? "" : ", not started"));
        GameObject* old = engine.Find("Car");
        // The first case finds no car. Later ones remove the old car and its marker, and run a
        // frame before build() creates objects of the same names.
        if (old != nullptr) {
            engine.Destroy(old);
            engine.Destroy(engine.Find("Start"));
            engine.runFrame();
        }
        Car_Constrols* controls = build(0.6, [&](Car_Constrols& cc) { cc.startMe = c.startMe; });
        car->throttleInput = c.throttle;
        car->engineRunning = c.engineRunning;
        controls->fuelRemain = controls->fuel;
        // Read after build(), so its idle frame does not count towards the ten measured ones.
        const double before = controls->fuel;
        engine.runFrames(10);
        // A third of 0.0005 is written in the table as 0.000166667, which is about 3.3e-10 too
        // much and within the tolerance.
        EXPECT_NEAR((before - controls->fuel) / 10, c.perFrame, 1e-9);
    }
}

TEST_F(CarConstrolsTest, LowFuelBlinksTheBarAndBeepsEveryTwoSeconds) {
    Car_Constrols* controls = build(0.3);
    car->throttleInput = 1;
    // From 0.3 at 0.0005 a frame (the first frame drained idling only).
    int frames = 0;
    // The warning must stay silent while the tank holds at least 0.1. The frame limit ends the
    // loop if the fuel never drains.
    while (controls->fuel >= 0.1 && frames < 1000) {
        EXPECT_EQ(played("Fuel End Beep"), 0u);
        engine.runFrame();
        ++frames;
    }
    // After the idle frame 0.2999 is left; the 0.1999 down to the threshold, at 0.0005 a frame,
    // takes 400 frames.
    EXPECT_NEAR(frames, 400, 1);
    EXPECT_EQ(played("Fuel End Beep"), 1u);
    EXPECT_TRUE(controls->allowMe);
    EXPECT_EQ(controls->mySource->gameObject().name(), "Fuel End Beep");
    EXPECT_FLOAT_EQ(controls->mySource->volume, 0.1f);
    EXPECT_FLOAT_EQ(controls->mySource->maxDistance, 10);
    engine.runSeconds(0.95);
    EXPECT_LT(fuelbar->alpha(), 0.01f) << "faded out over a second";
    EXPECT_EQ(played("Fuel End Beep"), 1u);
    // Now 2.05 seconds after the first beep, just past the two-second cycle.
    engine.runSeconds(1.1);
    EXPECT_GT(fuelbar->alpha(), 0.9f) << "back in over the next second, and fading again";
    EXPECT_EQ(played("Fuel End Beep"), 2u) << "still low, the warning starts again";
}

TEST_F(CarConstrolsTest, AnEmptyTankKillsTheEngineAndTheCarCoastsToAReport) {
    // At full throttle the remaining 0.0799 lasts 160 frames, which leaves the car time to gather
    // speed before the engine stops.
    Car_Constrols* controls = build(0.08);
    car->throttleInput = 1;
    car->maxspeed = 36;
    for (int frame = 0; frame < 1000 && car->engineRunning; ++frame) {
        engine.runFrame();
    }
    EXPECT_FALSE(car->engineRunning);
    // The brake is fully on, but build() set its deceleration to zero, so it does not disturb the
    // coasting figures below.
    EXPECT_FLOAT_EQ(car->brakeInput, 1);
    EXPECT_TRUE(controls->fuelStat);
    EXPECT_EQ(played("Fuel End Audio"), 1u);

    // 2 % a frame off the velocity until it is at most 1 m/s.
    float speed = glm::length(car->velocity());
    // An ASSERT, because a car already at 1 m/s or less would skip the coasting loop and leave
    // nothing to measure.
    ASSERT_GT(speed, 5);
    int coasting = 0;
    while (glm::length(car->velocity()) > 1) {
        const float before = glm::length(car->velocity());
        engine.runFrame();
        ++coasting;
        // The frame that ends the coasting is exempt from the 2 % check, unless it is also the
        // first.
        if (glm::length(car->velocity()) > 1 || coasting == 1) {
            EXPECT_NEAR(glm::length(car->velocity()), before * 0.98f, 1e-3);
        }
    }
    // The smallest n for which speed * 0.98^n is at most 1. From 10 m/s that is ln(0.1) / ln(0.98)
    // = 113.97, so 114 frames.
    EXPECT_EQ(coasting, static_cast<int>(std::ceil(std::log(1 / speed) / std::log(0.98f))));
    // The sound belongs to the frame after the one in which the speed falls to the limit.
    EXPECT_EQ(played("Fuel End Moving Car"), 0u);
    engine.runFrame();
    EXPECT_EQ(played("Fuel End Moving Car"), 1u);
    EXPECT_FALSE(controls->fuelStat);
    // The report is due five seconds after that sound: not yet at 4.95, done at 5.05.
    engine.runSeconds(4.95);
    EXPECT_EQ(level.reports(), 0u);
    engine.runSeconds(0.1);
    EXPECT_EQ(level.reports(), 1u);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(dashboard->activeSelf());
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeAll);
    // Longer than the five-second wait, so a sequence that started over would have played its
    // sound again.
    engine.runSeconds(6);
    EXPECT_EQ(played("Fuel End Moving Car"), 1u);
}

// Idling uses 0.0001 a frame, so the tank is empty within a few frames. The car never moved, so
// there is no coasting, and the sound and report must follow without it.
TEST_F(CarConstrolsTest, ACarThatRunsDryStandingStillStillReports) {
    build(0.0003);
    engine.runSeconds(0.2);
    EXPECT_FALSE(car->engineRunning);
    EXPECT_EQ(played("Fuel End Moving Car"), 1u);
    engine.runSeconds(5.1);
    EXPECT_EQ(level.reports(), 1u);
}

TEST_F(CarConstrolsTest, EachPressAtTheStationAddsFuelUntilTheTankIsFull) {
    // Not started, so nothing drains and the expected sums stay exact apart from the rounding of
    // the float fillValue.
    Car_Constrols* controls = build(0.2, [](Car_Constrols& c) { c.startMe = false; });
    controls->OnPark();
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_TRUE(fillButton->activeSelf());
    // A press at 0.95 still adds the full 0.15, so the tank ends at 1.1 instead of being cut to 1.
    // Even that press leaves the car held.
    for (const double expected : {0.35, 0.5, 0.65, 0.8, 0.95, 1.1}) {
        controls->OnFilling();
        EXPECT_NEAR(controls->fuel, expected, 1e-6);
        EXPECT_TRUE(fillButton->activeSelf());
        EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeAll);
    }
    // The seventh press finds the tank full: it adds nothing, hides the button and frees the car.
    controls->OnFilling();
    EXPECT_NEAR(controls->fuel, 1.1, 1e-6);
    EXPECT_FALSE(fillButton->activeSelf());
    EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
    EXPECT_EQ(level.reports(), 0u) << "refuelling is no task of its own";
}

// At 0.99 a press neither adds fuel, as it does at 0.95, nor releases the car, as it does at 1.1.
TEST_F(CarConstrolsTest, APressAtExactlyTheFullMarkDoesNothing) {
    Car_Constrols* controls = build(0.99, [](Car_Constrols& c) { c.startMe = false; });
    controls->OnPark();
    controls->OnFilling();
    EXPECT_DOUBLE_EQ(controls->fuel, 0.99);
    EXPECT_TRUE(fillButton->activeSelf());
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeAll);
}

TEST_F(CarConstrolsTest, TheLowFuelBeepRoutinePlaysOneSecondLater) {
    // At 0.6 the tank is far above the warning threshold, so only the routine started by name can
    // play the beep.
    Car_Constrols* controls = build(0.6, [](Car_Constrols& c) { c.startMe = false; });
    controls->StartCoroutine("FuelEndMusic");
    engine.runSeconds(0.95);
    EXPECT_EQ(played("Fuel End Beep"), 0u);
    engine.runSeconds(0.1);
    EXPECT_EQ(played("Fuel End Beep"), 1u);
}

// Bypasses build() to leave the references empty and the neighbouring components absent, while
// usePetrol and startMe still ask for draining.
TEST_F(CarConstrolsTest, AFuelCarWithoutItsPartsLogsEachOnceAndDoesNotDrain) {
    GameObject* object = inactive("Bare");
    auto* controls = object->AddComponent<Car_Constrols>();
    controls->usePetrol = true;
    controls->startMe = true;
    object->SetActive(true);
    engine.runSeconds(1);
    controls->OnPark();
    controls->OnFilling();
    // The counts cover a second of frames and both button calls, so a message repeated each frame
    // would fail here.
    for (const char* line : {"Car_Constrols on 'Bare': carPosition is not set",
                             "Car_Constrols on 'Bare': no CarController beside it, the tank does not drain",
                             "Car_Constrols on 'Bare': fuelbar is not set",
                             "Car_Constrols on 'Bare': no Rigidbody to hold the car",
                             "Car_Constrols on 'Bare': myBtn is not set"}) {
        EXPECT_EQ(world.log.count(line), 1u) << line;
    }
    // The test never sets the fuel, so this is the component's initial value, unchanged.
    EXPECT_DOUBLE_EQ(controls->fuel, 25.0);
}

} // namespace
} // namespace furrow
