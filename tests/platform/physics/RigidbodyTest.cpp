/*
 * Runs rigid bodies through whole engine frames and compares their velocities, positions and
 * rotations with the sums a fixed step should give. A test sets fields or adds forces first, and
 * these take effect only when a frame runs. The numbers count on one physics step per frame, with
 * the velocity updated before the position. Most bodies have gravity or drag switched off, so that
 * a single effect is measured.
 */
#include "PhysicsWorld.h"

#include "platform/physics/Rigidbody2D.h"

namespace furrow::testing {
namespace {

using Bodies = PhysicsWorld;

// Seconds per physics step; 50 frames therefore make one second in the tests below.
constexpr float kStep = 0.02f;

TEST_F(Bodies, ForceModesOnAHeavyBody) {
    struct Case {
        ForceMode mode;
        float expectedVelocity; // after one step of AddForce(10, mode) on a body of mass 2
    };
    // Mass matters only to Force and Impulse, and the step length only to Force and Acceleration,
    // so the four speeds are 0.1, 0.2, 5 and 10.
    const Case cases[] = {
        {ForceMode::Force, 10 / 2.0f * kStep},
        {ForceMode::Acceleration, 10 * kStep},
        {ForceMode::Impulse, 10 / 2.0f},
        {ForceMode::VelocityChange, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* object = engine.CreateGameObject("Crate");
        auto* body = object->AddComponent<Rigidbody>();
        body->mass = 2;
        body->useGravity = false;
        body->AddForce({10, 0, 0}, c.mode);
        engine.runFrame();
        EXPECT_NEAR(body->velocity.x, c.expectedVelocity, 1e-4);
        // The step moves the body by its new velocity, not by the old one or the average: for
        // Force that is 0.1 * 0.02 = 0.002.
        EXPECT_NEAR(object->transform().position().x, c.expectedVelocity * kStep, 1e-5);
        engine.runFrame(); // forces last one step; the velocity stays
        EXPECT_NEAR(body->velocity.x, c.expectedVelocity, 1e-4);
        engine.Destroy(object);
    }
}

TEST_F(Bodies, GravityDragAndKinematic) {
    GameObject* falling = engine.CreateGameObject("Falling");
    falling->AddComponent<Rigidbody>();
    GameObject* held = engine.CreateGameObject("Held");
    held->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* slowed = engine.CreateGameObject("Slowed");
    auto* slowedBody = slowed->AddComponent<Rigidbody>();
    slowedBody->useGravity = false;
    slowedBody->drag = 5;
    slowedBody->velocity = {10, 0, 0};
    engine.runFrames(50);
    EXPECT_NEAR(falling->GetComponent<Rigidbody>()->velocity.y, -9.81f, 1e-3);
    EXPECT_EQ(held->transform().position(), Vec3(0));
    // Drag scales the velocity by 1 - 5 * 0.02 = 0.9 in each step, which leaves about 0.0515 after
    // 50. A smooth exponential decay would leave 0.0674 and fail here.
    EXPECT_NEAR(slowedBody->velocity.x, 10 * std::pow(1 - 5 * kStep, 50.0f), 1e-3);
}

TEST_F(Bodies, KinematicBodyReportsTheVelocityItIsMovedAt) {
    GameObject* lift = engine.CreateGameObject("Lift");
    auto* body = lift->AddComponent<Rigidbody>();
    body->isKinematic = true;
    // Gives the body one step at its starting place, so that the next one has a position to
    // measure the move from: 0.1 in 0.02 s is a speed of 5.
    engine.runFrame();
    lift->transform().setPosition({0, 0.1f, 0});
    engine.runFrame();
    EXPECT_NEAR(body->velocity.y, 0.1f / kStep, 1e-3);
}

TEST_F(Bodies, ConstraintsFreezeTheirAxesOnly) {
    struct Case {
        RigidbodyConstraints constraints;
        Vec3 moves; // 1 where the body may move
        Vec3 turns;
    };
    using C = RigidbodyConstraints;
    const Case cases[] = {
        {C::None, {1, 1, 1}, {1, 1, 1}},
        {C::FreezePositionY, {1, 0, 1}, {1, 1, 1}},
        {C::FreezeRotation, {1, 1, 1}, {0, 0, 0}},
        {C::FreezePositionX | C::FreezeRotationZ, {0, 1, 1}, {1, 1, 0}},
        {C::FreezeAll, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.constraints));
        GameObject* object = engine.CreateGameObject("Body");
        auto* body = object->AddComponent<Rigidbody>();
        body->constraints = c.constraints;
        body->angularDrag = 0;
        // Gravity stays on, but one step takes only 0.196 from the upward push of 1, so a free y
        // axis still moves. With y frozen, gravity has to be held back as well as the push.
        body->AddForce({1, 1, 1}, ForceMode::VelocityChange);
        body->AddTorque({1, 1, 1}, ForceMode::VelocityChange);
        engine.runFrame();
        for (int axis = 0; axis < 3; ++axis) {
            // A frozen axis must stay at exactly zero, so there is no tolerance.
            EXPECT_EQ(body->velocity[axis] != 0, c.moves[axis] != 0) << "axis " << axis;
            EXPECT_EQ(object->transform().position()[axis] != 0, c.moves[axis] != 0) << "axis " << axis;
            EXPECT_EQ(body->angularVelocity[axis] != 0, c.turns[axis] != 0) << "axis " << axis;
        }
        engine.Destroy(object);
    }
}

TEST_F(Bodies, AngularVelocityTurnsTheObject) {
    GameObject* wheel = engine.CreateGameObject("Wheel");
    auto* body = wheel->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->angularDrag = 0;
    // A quarter turn per second is 1.8 degrees a step, and 50 steps add up to 90.
    body->angularVelocity = {0, glm::radians(90.0f), 0};
    engine.runFrames(50);
    EXPECT_NEAR(wheel->transform().eulerAngles().y, 90, 0.05f);
}

TEST_F(Bodies, TwoDimensionalBodyMovesInXYOnly) {
    GameObject* kite = engine.CreateGameObject("Kite");
    kite->transform().setPosition({0, 0, 7});
    auto* body = kite->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    // On a body of the default mass the impulse (3, 4) becomes the velocity (3, 4), so one second
    // moves it by just that much. The z of 7 is compared exactly, since the 2D body must not write
    // to it.
    body->AddForce({3, 4}, ForceMode2D::Impulse);
    engine.runFrames(50);
    EXPECT_NEAR(kite->transform().position().x, 3, 1e-3);
    EXPECT_NEAR(kite->transform().position().y, 4, 1e-3);
    EXPECT_EQ(kite->transform().position().z, 7);
}

} // namespace
} // namespace furrow::testing
