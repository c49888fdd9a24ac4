/*
 * Runs bodies through whole frames and compares their velocity, position and rotation with values
 * worked out by hand. Each frame is one physics step of 0.02 s, so runFrames(50) stands for one
 * simulated second. A test sets up its body first, then steps the engine, then reads the results.
 * The objects have no colliders, so contacts play no part in the numbers.
 */
#include "PhysicsWorld.h"

#include "platform/physics/Rigidbody2D.h"

namespace furrow::testing {
namespace {

using Bodies = PhysicsWorld;

TEST_F(Bodies, ForceModesOnAHeavyBody) {
    // After one step of 0.02 s of AddForce(10, mode) on a body of mass 2, worked out by hand:
    // a force is 10 / 2 = 5 per second squared for 0.02 s, an acceleration 10 for 0.02 s, an
    // impulse 10 / 2 at once, a velocity change 10 at once.
    struct Case {
        ForceMode mode;
        float expectedVelocity;
        float expectedX; // the velocity times one step
    };
    const Case cases[] = {
        {ForceMode::Force, 0.1f, 0.002f},
        {ForceMode::Acceleration, 0.2f, 0.004f},
        {ForceMode::Impulse, 5, 0.1f},
        {ForceMode::VelocityChange, 10, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A fresh object for each case starts at rest at the origin, so nothing carries over from
        // the previous mode.
        GameObject* object = engine.CreateGameObject("Crate");
        auto* body = object->AddComponent<Rigidbody>();
        body->mass = 2;
        body->useGravity = false;
        body->AddForce({10, 0, 0}, c.mode);
        engine.runFrame();
        EXPECT_NEAR(body->velocity.x, c.expectedVelocity, 1e-4);
        // The step moves the body by the velocity it has just updated: for Force, 0.1 * 0.02 =
        // 0.002. Moving by the old velocity would leave x at 0.
        EXPECT_NEAR(object->transform().position().x, c.expectedX, 1e-5);
        engine.runFrame(); // forces last one step; the velocity stays
        EXPECT_NEAR(body->velocity.x, c.expectedVelocity, 1e-4);
        engine.Destroy(object);
    }
}

TEST_F(Bodies, GravityDragAndKinematic) {
    GameObject* falling = engine.CreateGameObject("Falling");
    falling->AddComponent<Rigidbody>();
    GameObject* held = engine.CreateGameObject("Held");
    // Gravity is not switched off here, so the exact zero position below shows that a kinematic
    // body ignores it.
    held->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* slowed = engine.CreateGameObject("Slowed");
    auto* slowedBody = slowed->AddComponent<Rigidbody>();
    slowedBody->useGravity = false;
    slowedBody->drag = 5;
    slowedBody->velocity = {10, 0, 0};
    engine.runFrames(50);
    // Fifty steps each add -9.81 * 0.02 = -0.1962, and the tolerance absorbs the rounding of that
    // sum.
    EXPECT_NEAR(falling->GetComponent<Rigidbody>()->velocity.y, -9.81f, 1e-3);
    EXPECT_EQ(held->transform().position(), Vec3(0));
    // A drag of 5 keeps 1 - 5 * 0.02 = 0.9 of the speed each step: 10 * 0.9^50 = 0.0515 after a second.
    EXPECT_NEAR(slowedBody->velocity.x, 0.0515f, 1e-3);
}

TEST_F(Bodies, KinematicBodyReportsTheVelocityItIsMovedAt) {
    GameObject* lift = engine.CreateGameObject("Lift");
    auto* body = lift->AddComponent<Rigidbody>();
    body->isKinematic = true;
    // This step runs with the lift still at the origin, so the move that follows is measured from
    // a known position.
    engine.runFrame();
    lift->transform().setPosition({0, 0.1f, 0});
    engine.runFrame();
    EXPECT_NEAR(body->velocity.y, 5, 1e-3); // moved 0.1 in one step of 0.02 s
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
        // Gravity stays on: a free y axis ends at 1 - 0.1962 = 0.8038, still not zero, while a
        // frozen one must cancel gravity as well as the push.
        body->constraints = c.constraints;
        body->angularDrag = 0;
        body->AddForce({1, 1, 1}, ForceMode::VelocityChange);
        body->AddTorque({1, 1, 1}, ForceMode::VelocityChange);
        engine.runFrame();
        for (int axis = 0; axis < 3; ++axis) {
            // Compared with exactly zero, so a frozen axis may not keep even a tiny remainder.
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
    // Any angular drag would leave the wheel short of 90 degrees; without it each step turns 1.8
    // degrees.
    body->angularDrag = 0;
    body->angularVelocity = {0, glm::radians(90.0f), 0};
    engine.runFrames(50);
    EXPECT_NEAR(wheel->transform().eulerAngles().y, 90, 0.05f);
}

TEST_F(Bodies, TwoDimensionalBodyMovesInXYOnly) {
    GameObject* kite = engine.CreateGameObject("Kite");
    kite->transform().setPosition({0, 0, 7});
    auto* body = kite->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    body->AddForce({3, 4}, ForceMode2D::Impulse);
    engine.runFrames(50);
    // One second at the impulse's velocity covers 3 and 4 units, which holds only for a mass of 1
    // and no drag, the defaults this test relies on.
    EXPECT_NEAR(kite->transform().position().x, 3, 1e-3);
    EXPECT_NEAR(kite->transform().position().y, 4, 1e-3);
    // Starting away from zero shows that z is kept, not reset.
    EXPECT_EQ(kite->transform().position().z, 7);
}

} // namespace
} // namespace furrow::testing
