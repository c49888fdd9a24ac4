/*
 * Checks that AnimHandlerVeh writes a car's speed divided by vehSpeed into a named parameter on
 * the animators it is given.
 */
#include "vehicles/AnimHandlerVeh.h"

#include "platform/anim/Animator.h"
#include "platform/vehicle/CarController.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

TEST(AnimHandlerVehTest, TheParameterReadsTheSpeedAsAShareOfVehSpeed) {
    testing::EngineFixture world;
    Engine& engine = world.engine;
    Animator* horse = engine.CreateGameObject("Horse")->AddComponent<Animator>();
    Animator* rider = engine.CreateGameObject("Rider")->AddComponent<Animator>();
    GameObject* cart = engine.CreateGameObject("Cart");
    // Kept inactive until the fields are set, so the handler does not wake half configured.
    cart->SetActive(false);
    auto* car = cart->AddComponent<CarController>();
    car->throttleInput = 1;
    auto* handler = cart->AddComponent<AnimHandlerVeh>();
    handler->vehSpeed = 20;
    handler->animString = "Walk";
    handler->obj_1 = horse;
    handler->obj_3 = rider;
    cart->SetActive(true);
    engine.runSeconds(1);
    ASSERT_GT(car->speed, 10);
    // With vehSpeed 20, a speed of 15 would read 0.75.
    EXPECT_FLOAT_EQ(horse->GetFloat("Walk"), car->speed / 20);
    EXPECT_FLOAT_EQ(rider->GetFloat("Walk"), car->speed / 20);
}

} // namespace
} // namespace furrow
