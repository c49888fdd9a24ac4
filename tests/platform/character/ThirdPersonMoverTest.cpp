// The walker follows the on-screen axes: speed, turning to face its motion, the camera's heading,
// and keeping its feet on the ground with and without a physics body.

#include "platform/character/ThirdPersonMover.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/VecAsserts.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

class ThirdPersonMoverTest : public ::testing::Test {
protected:
    ThirdPersonMoverTest() {
        engine.logger().addSink(&log);
        walkerObject = engine.CreateGameObject("Worker");
        mover = walkerObject->AddComponent<ThirdPersonMover>();
    }
    ~ThirdPersonMoverTest() override { engine.logger().removeSink(&log); }

    void hold(float horizontal, float vertical) {
        input().SetAxis("Horizontal", horizontal);
        input().SetAxis("Vertical", vertical);
    }
    InputService& input() { return engine.service<InputService>(); }
    Transform& walker() { return walkerObject->transform(); }

    /// A solid box whose top face is at `top`, centred on (x, z).
    void block(const std::string& name, float x, float z, float top, Vec3 size) {
        GameObject* object = engine.CreateGameObject(name);
        object->transform().setPosition({x, top - size.y / 2, z});
        object->AddComponent<BoxCollider>()->size = size;
    }

    /// One physics step per frame.
    Engine engine{EngineSettings{50}};
    CaptureSink log;
    GameObject* walkerObject = nullptr;
    ThirdPersonMover* mover = nullptr;
};

TEST_F(ThirdPersonMoverTest, WalksAtItsSpeedWhereTheAxesPointAndADiagonalIsNoFaster) {
    mover->moveSpeed = 2;
    hold(0, 1);
    engine.runSeconds(1);
    expectNear(walker().position(), {0, 0, 2}, 0.05f);
    EXPECT_NEAR(mover->speed, 2, 1e-4);

    hold(1, 1);
    engine.runSeconds(1);
    expectNear(walker().position(), {1.414f, 0, 3.414f}, 0.05f);
    EXPECT_NEAR(mover->speed, 2, 1e-4) << "full deflection both ways is still full speed";

    hold(0.5f, 0);
    engine.runSeconds(1);
    EXPECT_NEAR(walker().position().x, 2.414f, 0.05f) << "half deflection, half speed";

    hold(0, 0);
    engine.runSeconds(1);
    EXPECT_NEAR(walker().position().x, 2.414f, 0.05f);
    EXPECT_EQ(mover->speed, 0);
}

TEST_F(ThirdPersonMoverTest, TurnsTheShortWayToFaceItsMotionAtItsTurnSpeed) {
    mover->turnSpeed = 180;
    hold(1, 0); // facing +Z, asked to walk along +X: a quarter turn to the right takes 0.5 s
    engine.runSeconds(0.26);
    EXPECT_NEAR(walker().eulerAngles().y, 45, 2) << "half way round";
    engine.runSeconds(0.5);
    EXPECT_NEAR(walker().eulerAngles().y, 90, 1e-3);

    hold(0, 1); // back to +Z: turns left, not three quarters to the right
    engine.runSeconds(0.26);
    EXPECT_NEAR(walker().eulerAngles().y, 45, 2);

    mover->turnSpeed = 0; // faces its motion at once
    hold(-1, 0);
    engine.runFrame();
    engine.runFrame();
    EXPECT_NEAR(walker().eulerAngles().y, 270, 1e-3);
    EXPECT_NEAR(walker().eulerAngles().x, 0, 1e-3) << "it stays upright";
}

TEST_F(ThirdPersonMoverTest, ReadsTheAxesInTheHeadingOfItsViewpoint) {
    GameObject* camera = engine.CreateGameObject("Camera");
    camera->transform().setEulerAngles({30, 90, 0}); // looking down along +X
    mover->viewpoint = &camera->transform();
    hold(0, 1);
    engine.runSeconds(1);
    expectNear(walker().position(), {2, 0, 0}, 0.05f);
    hold(1, 0); // the camera's right is -Z
    engine.runSeconds(1);
    expectNear(walker().position(), {2, 0, -2}, 0.05f);
}

TEST_F(ThirdPersonMoverTest, WithoutABodyItStepsOntoLedgesAndFollowsTheGroundDown) {
    block("Ground", 0, 0, 0, {100, 1, 100});
    block("Kerb", 0, 3, 0.2f, {10, 0.2f, 2});     // from z = 2 to 4, 0.2 high: stepped onto
    block("Trigger", 0, 1, 0.25f, {10, 0.2f, 1}); // a trigger is not ground
    engine.findByPath("Trigger")->GetComponent<BoxCollider>()->isTrigger = true;
    walker().setPosition({0, 0.4f, 0}); // a little above the ground: it settles
    hold(0, 1);
    engine.runFrame();
    EXPECT_NEAR(walker().position().y, 0, 1e-4);
    EXPECT_TRUE(mover->isGrounded);

    engine.runSeconds(0.5); // z = 1: inside the trigger
    EXPECT_NEAR(walker().position().y, 0, 1e-4);
    engine.runSeconds(1); // z = 3: on the kerb
    EXPECT_NEAR(walker().position().y, 0.2f, 1e-4);
    engine.runSeconds(1.5); // z = 6: down again
    EXPECT_NEAR(walker().position().y, 0, 1e-4);

    walker().setPosition({0, 5, 0}); // far above anything: keeps its height
    engine.runFrame();
    EXPECT_FALSE(mover->isGrounded);
    EXPECT_NEAR(walker().position().y, 5, 1e-4);
}

TEST_F(ThirdPersonMoverTest, ADynamicBodyFallsOntoTheGroundWalksAndAWallStopsIt) {
    block("Ground", 0, 0, 0, {100, 1, 100});
    block("Wall", 0, 5, 2, {10, 2, 1}); // its near face at z = 4.5
    auto* capsule = walkerObject->AddComponent<CapsuleCollider>();
    capsule->center = {0, 1, 0}; // feet at the object's origin
    capsule->radius = 0.5f;
    Rigidbody* body = walkerObject->AddComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezeRotation;
    walker().setPosition({0, 1, 0});
    hold(0, 1);

    engine.runSeconds(1);
    EXPECT_NEAR(walker().position().y, 0, 0.01f) << "gravity brought it down";
    EXPECT_TRUE(mover->isGrounded);
    EXPECT_NEAR(walker().position().z, 2, 0.05f);

    engine.runSeconds(2);
    EXPECT_NEAR(walker().position().z, 4, 0.01f) << "the wall holds its capsule at z = 4.5 - 0.5";

    hold(1, 0);
    engine.runSeconds(0.5);
    mover->setEnabled(false);
    const float x = walker().position().x;
    engine.runSeconds(1);
    EXPECT_NEAR(walker().position().x, x, 1e-4) << "switched off, it stops where it is";
    EXPECT_EQ(mover->speed, 0);
}

TEST_F(ThirdPersonMoverTest, WritesItsSpeedToTheAnimatorParameterItNames) {
    mover->speedParameter = "Speed";
    hold(0, 0.5f);
    engine.runFrame();
    EXPECT_EQ(log.lines().size(), 1u) << "no Animator yet: one error";
    const std::size_t lines = log.lines().size();
    engine.runFrame();
    EXPECT_EQ(log.lines().size(), lines) << "reported once";

    Animator* animator = walkerObject->AddComponent<Animator>();
    engine.runFrame();
    EXPECT_NEAR(animator->GetFloat("Speed"), 1, 1e-4);
    mover->setEnabled(false);
    EXPECT_EQ(animator->GetFloat("Speed"), 0);
}

} // namespace
} // namespace furrow::testing
