/*
 * Drives a kinematic car into a wash bay in a simulated engine and checks how the station's
 * sequence advances. build lays out station, bay and car with a given starting sequence and runs
 * one frame; driveIntoTheBay then moves the car by its transform and runs three frames for the
 * trigger to take effect. Results are read from the sequence, the car's body and the probe's
 * report count.
 */
#include "vehicles/CarWash.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"
#include "support/LevelManagerProbe.h"
#include "vehicles/CarWashParking.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

/// A wash station with one bay at (0, 0, 10) and a car at the origin whose body holds two tagged
/// colliders, both two levels below the car's root.
struct CarWashTest : ::testing::Test {
    // Declared first, since the probe and the engine reference below bind to it.
    testing::EngineFixture world;
    testing::LevelManagerProbe level{world.engine, world.log};
    Engine& engine = world.engine;
    CarWash* wash = nullptr;
    GameObject* car = nullptr;

    GameObject* object(const char* name, GameObject* parent = nullptr) {
        return engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    }

    void build(int sequence) {
        GameObject* station = object("Station");
        wash = station->AddComponent<CarWash>();
        wash->sequence = sequence;
        GameObject* bay = object("Bay", station);
        bay->transform().setPosition({0, 0, 10});
        auto* volume = bay->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        // The bay spans z 8 to 12 while the car's colliders start at z -1 to 1, so they don't
        // overlap until the car moves.
        volume->size = {4, 2, 4};
        bay->AddComponent<CarWashParking>();

        car = object("Car");
        auto* body = car->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        object("Dirt", car);
        object("Foam", car)->SetActive(false);
        GameObject* chassis = object("Chassis", car);
        for (const char* name : {"Front", "Back"}) {
            GameObject* part = object(name, chassis);
            part->setTag("PlayerBody");
            part->AddComponent<BoxCollider>()->size = {2, 1, 2};
        }
        engine.runFrame();
    }

    void driveIntoTheBay() {
        car->transform().setPosition({0, 0, 10});
        engine.runFrames(3);
    }
};

TEST_F(CarWashTest, TwoCollidersOfOneCarEnteringABayTogetherStartOneStage) {
    build(1);
    driveIntoTheBay();
    // Two colliders enter at once, yet 1 becomes 2 and not 3.
    EXPECT_EQ(wash->sequence, 2);
    EXPECT_EQ(car->GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::FreezeAll);
}

TEST_F(CarWashTest, TheExitReportsTheTaskAndAgainFiveSecondsLater) {
    build(3);
    driveIntoTheBay();
    EXPECT_EQ(wash->sequence, 4);
    EXPECT_EQ(level.reports(), 1U);
    level.rearm();
    // 4.9 s stops just short of the second report and 0.2 s more passes the five seconds; the last
    // ten rule out a third.
    engine.runSeconds(4.9);
    EXPECT_EQ(level.reports(), 1U);
    engine.runSeconds(0.2);
    EXPECT_EQ(level.reports(), 2U);
    engine.runSeconds(10);
    EXPECT_EQ(level.reports(), 2U);
}

} // namespace
} // namespace furrow
