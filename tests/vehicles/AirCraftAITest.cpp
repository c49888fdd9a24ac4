/*
 * Flies an AirCraftAI along a straight waypoint path and checks what stops it: a holding point, a
 * wall, or the slowdown after a hit. Each test calls build() first, since the object pointers are
 * null until then, and then advances the engine by frames or seconds. Results are read from the
 * component, its follower and the objects in the scene.
 */
#include "vehicles/AirCraftAI.h"

#include "level/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/path/WaypointFollower.h"
#include "platform/path/WaypointPath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace furrow {
namespace {

struct AirCraftAITest : ::testing::Test {
    testing::EngineFixture world;
    Engine& engine = world.engine;
    GameObject* plane = nullptr;
    AirCraftAI* aircraft = nullptr;
    WaypointFollower* follower = nullptr;
    GameObject* engineButton = nullptr;

    // The flag is static and outlives the engine, so a level ended here would still count as ended
    // in the next test.
    ~AirCraftAITest() override { GameManager::call_Once = false; }

    /// An aircraft at the start of a straight path of 20 points `spacing` apart along +Z.
    void build(float spacing, float speed) {
        GameObject* path = engine.CreateGameObject("Runway");
        auto* points = path->AddComponent<WaypointPath>();
        for (int i = 0; i < 20; ++i) {
            points->points.push_back({0, 0, spacing * static_cast<float>(i)});
        }
        points->Refresh();
        engineButton = engine.CreateGameObject("EngineBtn");
        engineButton->SetActive(false);
        GameObject* effect = engine.CreateGameObject("Explosion");
        effect->SetActive(false);

        plane = engine.CreateGameObject("Plane");
        // Inactive until the components, path name and references are set, so that none is missing
        // when the aircraft activates.
        plane->SetActive(false);
        auto* body = plane->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* box = plane->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {3, 1, 3};
        plane->AddComponent<Animator>();
        follower = plane->AddComponent<WaypointFollower>();
        follower->pathName = "Runway";
        follower->speed = speed;
        aircraft = plane->AddComponent<AirCraftAI>();
        aircraft->EngineBtn = engineButton;
        aircraft->explosion = effect;
        plane->SetActive(true);
    }

    void wall(const char* name, Vec3 at) {
        GameObject* volume = engine.CreateGameObject(name);
        volume->setTag("Wall");
        volume->transform().setPosition(at);
        auto* box = volume->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {10, 4, 2};
    }

    // The template is named "Explosion", so only spawned copies match. Only root objects are
    // searched.
    [[nodiscard]] long explosions() const {
        const auto roots = engine.roots();
        return std::ranges::count_if(roots, [](GameObject* o) { return o->name() == "Explosion(Clone)"; });
    }
};

TEST_F(AirCraftAITest, AHoldingPointPassedWithOthersInOneFrameStillStopsTheAircraft) {
    build(0.05f, 12); // 0.2 units a frame: four waypoints at a time
    engine.runFrames(3);
    EXPECT_TRUE(aircraft->once_1);
    EXPECT_FLOAT_EQ(follower->speed, 0);
    EXPECT_TRUE(engineButton->activeSelf());
    // The speed alone could read zero while something else moves the plane, so a further second
    // must leave the position exactly equal.
    const Vec3 held = plane->transform().position();
    engine.runSeconds(1);
    EXPECT_EQ(plane->transform().position(), held);
}

TEST_F(AirCraftAITest, TwoWallsMetInOneStepMakeOneExplosionAndEndTheLevel) {
    // Speed 0 keeps the plane at the origin, where its box, 3 deep, meets both walls, 2 deep and
    // 0.5 apart.
    build(10, 0);
    wall("Wall", {0, 0, 0});
    wall("Wall2", {0, 0, 0.5f});
    engine.runFrames(3);
    EXPECT_TRUE(aircraft->hit);
    EXPECT_EQ(explosions(), 1);
    EXPECT_TRUE(GameManager::call_Once);
    EXPECT_EQ(engine.Find("Wall"), nullptr);
    // Only the first wall is removed; the second contact must have no effect.
    EXPECT_NE(engine.Find("Wall2"), nullptr);
}

TEST_F(AirCraftAITest, AfterAHitTheAircraftSlowsAFrameAtATimeDownToZero) {
    build(10, 0);
    aircraft->OnStartEngine();
    aircraft->hit = true;
    // One frame takes off 0.01, giving 0.025, then 0.015 and 0.005. The next step would reach
    // -0.005, so the final check also proves that the speed stops at zero.
    follower->ChangeSpeed(0.035f);
    engine.runFrame();
    EXPECT_NEAR(follower->speed, 0.025f, 1e-6);
    engine.runFrames(10);
    EXPECT_FLOAT_EQ(follower->speed, 0);
}

} // namespace
} // namespace furrow
