// The cart's two riders: the driver's int parameter shows 7 once the cart goes faster than 2, the
// passenger's float parameter is 7 every frame, and nothing resets them.

#include "character/HumanCart.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/CarController.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

class HumanCartTest : public ::testing::Test {
protected:
    HumanCartTest() {
        engine.logger().addSink(&log);
        GameObject* cartObject = engine.CreateGameObject("Cart");
        car = cartObject->AddComponent<CarController>();
        driver = engine.CreateGameObject("Driver")->AddComponent<Animator>();
        passenger = engine.CreateGameObject("Passenger")->AddComponent<Animator>();
        // myVeh is left unset on purpose here: the component has to find the controller on its own
        // object, which the first test checks.
        cart = cartObject->AddComponent<HumanCart>();
        cart->char_1 = driver;
        cart->char_2 = passenger;
        cart->AnimString = "Ride";
    }
    // log is declared after engine and so is destroyed before it. The sink must be detached first,
    // or the engine's logger would keep a pointer to a dead object.
    ~HumanCartTest() override { engine.logger().removeSink(&log); }

    Engine engine;
    CaptureSink log;
    CarController* car = nullptr;
    Animator* driver = nullptr;
    Animator* passenger = nullptr;
    HumanCart* cart = nullptr;
};

TEST_F(HumanCartTest, TheDriverRidesOnceTheCartGoesFasterThanTwoAndThePassengerAlways) {
    engine.runFrame();
    EXPECT_EQ(cart->myVeh.get(), car) << "taken from its own object";
    EXPECT_EQ(driver->GetInteger("Ride"), 0) << "standing still";
    EXPECT_EQ(passenger->GetFloat("Ride"), 7);

    car->SetThrottle(1); // 5 m/s²: past 2 km/h after about 0.11 s
    // 5 m/s² adds 18 km/h each second, so 0.08 s gives about 1.4 km/h, still under the limit. The
    // further 0.1 s brings it to about 3.2.
    engine.runSeconds(0.08);
    EXPECT_LE(car->speed, 2);
    EXPECT_EQ(driver->GetInteger("Ride"), 0);
    engine.runSeconds(0.1);
    EXPECT_GT(car->speed, 2);
    EXPECT_EQ(driver->GetInteger("Ride"), 7);

    car->SetThrottle(0);
    // Freezing brings the speed to exactly 0, so the parameter staying at 7 cannot be put down to
    // a cart that is still rolling.
    car->SetFrozen(true);
    engine.runSeconds(0.1);
    EXPECT_EQ(car->speed, 0);
    EXPECT_EQ(driver->GetInteger("Ride"), 7) << "nothing sets it back";
    EXPECT_TRUE(log.lines().empty());
}

// Three frames are run and one message is expected, so the lack of a controller must not be
// reported every frame. char_1 stays unset as well, and the passenger's value must still be
// written.
TEST_F(HumanCartTest, WithoutAControllerItSaysSoOnceAndStillSeatsThePassenger) {
    GameObject* bench = engine.CreateGameObject("Bench");
    HumanCart* seat = bench->AddComponent<HumanCart>();
    seat->char_2 = passenger;
    seat->AnimString = "Sit";
    engine.runFrames(3);
    EXPECT_EQ(log.count("HumanCart on 'Bench': no CarController on the object"), 1u);
    EXPECT_EQ(passenger->GetFloat("Sit"), 7);
}

} // namespace
} // namespace furrow
