// A car with a physics body: the physics step's gravity and collisions, and the game's own
// changes to the body, act on the car; constraints hold it; a kinematic car reaches triggers.

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace furrow::testing {

/// Slows its object's body by 2 % every frame, as the game does to a car whose engine died.
class BodySlower final : public Behaviour {
    FURROW_CLASS(BodySlower, Behaviour)
    void Update() override { GetComponent<Rigidbody>()->velocity *= 0.98f; }
};

FURROW_REGISTER(BodySlower)

namespace {

constexpr float kStep = 0.02f;
constexpr float kHalfLength = 2; // the car's box is 2 × 1 × 4

class CarBodyTest : public ::testing::Test {
protected:
    CarBodyTest() { ContactRecorder::lines().clear(); }

    GameObject* solid(const std::string& name, Vec3 position, Vec3 size) {
        GameObject* object = engine.CreateGameObject(name);
        object->transform().setPosition(position);
        object->AddComponent<BoxCollider>()->size = size;
        return object;
    }

    /// A car resting on the ground (or at `position`), facing +Z, with a body of the given kind.
    CarController* car(bool kinematic, Vec3 position = {0, 0.5f, 0}) {
        GameObject* object = engine.CreateGameObject("Car");
        object->transform().setPosition(position);
        object->AddComponent<BoxCollider>()->size = {2, 1, 2 * kHalfLength};
        body = object->AddComponent<Rigidbody>();
        body->isKinematic = kinematic;
        auto* controller = object->AddComponent<CarController>();
        controller->maxspeed = 200;
        return controller;
    }

    /// One physics step per frame.
    Engine engine{EngineSettings{50}};
    Rigidbody* body = nullptr;
};

TEST_F(CarBodyTest, ADynamicCarFallsOntoTheGroundDrivesAndAWallAheadStopsIt) {
    solid("Ground", {0, -0.5f, 0}, {100, 1, 100});
    solid("Wall", {0, 1, 20}, {20, 4, 1}); // its face towards the car at z = 19.5
    CarController* driven = car(false, {0, 2, 0});
    driven->SetThrottle(1);

    engine.runSeconds(1);
    Transform& t = driven->transform();
    EXPECT_NEAR(t.position().y, 0.5f, 0.01f) << "gravity brought it down onto the ground";
    // 5 m/s² for 1 s from rest: 2.5 m, whether in the air or on the ground.
    EXPECT_NEAR(t.position().z, 2.5f, 0.1f);
    EXPECT_NEAR(driven->speed, 18, 0.5f) << "km/h";
    EXPECT_NEAR(body->velocity.z, 5, 0.1f) << "the body carries the car's speed";

    engine.runSeconds(3); // the wall is reached after about 2.65 s
    const float front = t.position().z + kHalfLength;
    EXPECT_GT(front, 19.4f) << "it drove up to the wall";
    EXPECT_LE(front, 19.5f + 0.01f) << "and not into or through it";
    EXPECT_LT(driven->speed, 0.5f) << "the wall stopped it, throttle still full";
    EXPECT_NEAR(t.position().y, 0.5f, 0.01f);
    EXPECT_NEAR(t.position().x, 0, 1e-4);
}

TEST_F(CarBodyTest, ACarWhoseBodyTheGameSlowsEveryFrameCoastsToAStop) {
    solid("Ground", {0, -0.5f, 0}, {400, 1, 400});
    CarController* coasting = car(false);
    coasting->rollingDeceleration = 0; // only the game's 2 % per frame slows it
    coasting->StopEngine();
    coasting->SetThrottle(1);
    coasting->setVelocity({0, 0, 20});
    coasting->gameObject().AddComponent<BodySlower>();

    float last = 20 * 3.6f;
    for (int frame = 0; frame < 300; ++frame) {
        engine.runFrame();
        ASSERT_LE(coasting->speed, last) << "frame " << frame;
        last = coasting->speed;
    }
    EXPECT_LT(coasting->speed, 0.2f) << "km/h";
    // Each frame travels one step at 20 × 0.98^k m/s: 20 × (1 − 0.98^300) m in all.
    EXPECT_NEAR(coasting->transform().position().z, 20 * (1 - std::pow(0.98f, 300.0f)), 0.5f);
}

TEST_F(CarBodyTest, FrozenPositionsHoldTheCarUntilTheyAreCleared) {
    using C = RigidbodyConstraints;
    struct Case {
        const char* name;
        bool kinematic;
        C constraints;
    };
    solid("Ground", {0, -0.5f, 0}, {100, 1, 100});
    for (const Case& c : {Case{"dynamic, all frozen", false, C::FreezeAll},
                          Case{"dynamic, each position axis frozen", false,
                               C::FreezePositionX | C::FreezePositionY | C::FreezePositionZ},
                          Case{"kinematic, all frozen", true, C::FreezeAll}}) {
        SCOPED_TRACE(c.name);
        CarController* held = car(c.kinematic);
        held->setVelocity({0, 0, 10});
        body->constraints = c.constraints;
        held->SetThrottle(1);
        engine.runSeconds(1);
        EXPECT_EQ(held->transform().position(), Vec3(0, 0.5f, 0));
        EXPECT_EQ(held->speed, 0);

        body->constraints = C::None; // the tank is full again: released
        engine.runSeconds(1);
        EXPECT_GT(held->transform().position().z, 2);
        EXPECT_NEAR(held->transform().position().y, 0.5f, 0.01f);
        engine.Destroy(&held->gameObject());
        engine.runFrame();
    }
}

TEST_F(CarBodyTest, AKinematicCarDrivesIntoATriggerVolumeAndBothSidesHearIt) {
    // The controller sits on a child of the body's object: it drives the body's object.
    GameObject* carObject = engine.CreateGameObject("Car");
    auto* collider = carObject->AddComponent<BoxCollider>();
    collider->size = {2, 1, 2 * kHalfLength};
    collider->isTrigger = true;
    body = carObject->AddComponent<Rigidbody>();
    body->isKinematic = true;
    carObject->AddComponent<ContactRecorder>();
    auto* driven =
        engine.CreateGameObject("Controls", &carObject->transform())->AddComponent<CarController>();
    driven->maxspeed = 200;

    GameObject* parking = engine.CreateGameObject("Parking");
    parking->transform().setPosition({0, 0, 15});
    auto* volume = parking->AddComponent<BoxCollider>();
    volume->size = {4, 2, 2}; // its near face at z = 14
    volume->isTrigger = true;
    parking->AddComponent<ContactRecorder>();

    driven->SetThrottle(1);
    std::vector<std::string>& heard = ContactRecorder::lines();
    for (int frame = 0; frame < 250 && heard.empty(); ++frame) {
        engine.runFrame();
    }
    ASSERT_EQ(heard, (std::vector<std::string>{"Car enter Parking", "Parking enter Car"}));
    const float front = carObject->transform().position().z + kHalfLength;
    EXPECT_GE(front, 14 - 0.001f);
    EXPECT_LT(front, 14 + driven->forwardSpeed() * kStep + 0.001f) << "heard on the step it arrived";
    EXPECT_NEAR(body->velocity.z, driven->forwardSpeed(), 1e-3) << "the body measures the car's motion";
    EXPECT_NEAR(driven->speed, driven->forwardSpeed() * 3.6f, 1e-3);
}

TEST_F(CarBodyTest, TheCarDrivesTheBodyItsHierarchyHasNow) {
    GameObject* truck = engine.CreateGameObject("Truck");
    auto* truckBody = truck->AddComponent<Rigidbody>();
    truckBody->isKinematic = true;
    GameObject* carObject = engine.CreateGameObject("Car");
    auto* driven = carObject->AddComponent<CarController>();
    driven->maxspeed = 200;
    driven->SetThrottle(1);
    engine.runFrame();
    EXPECT_EQ(driven->rigidbody(), nullptr);

    auto* own = carObject->AddComponent<Rigidbody>();
    own->isKinematic = true;
    EXPECT_EQ(driven->rigidbody(), own) << "a body added to the car";
    engine.Destroy(own);
    engine.runFrame();
    EXPECT_EQ(driven->rigidbody(), nullptr) << "its body destroyed";

    carObject->transform().SetParent(&truck->transform());
    EXPECT_EQ(driven->rigidbody(), truckBody) << "put on the truck";
    engine.runFrames(10);
    const float truckZ = truck->transform().position().z;
    EXPECT_GT(truckZ, 0) << "it drives the truck";

    carObject->transform().SetParent(nullptr);
    EXPECT_EQ(driven->rigidbody(), nullptr) << "taken off the truck";
    const float carZ = carObject->transform().position().z;
    engine.runFrames(10);
    EXPECT_EQ(truck->transform().position().z, truckZ) << "the truck no longer moves";
    EXPECT_GT(carObject->transform().position().z, carZ) << "the car drives itself";
}

} // namespace
} // namespace furrow::testing
