// Moving colliders are filed by boxes larger than their own and paired through them; still
// colliders that go leave their tree together at the next step. Neither may lose a contact.
#include "PhysicsWorld.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;

class MovingColliders : public PhysicsWorld {};

TEST_F(MovingColliders, TouchExactlyWhenTheirBoxesOverlapHoweverFastOrFarTheyMove) {
    // Boxes of 0.9 on a grid of 0.5: two touch when they are at most one grid step apart on
    // every axis, and are at least 0.1 apart otherwise. Each walks the grid at its own speed (up
    // to three steps a frame) and jumps back across the square when it walks out of it.
    constexpr int kBoxes = 12;
    constexpr int kSide = 24; // grid steps
    std::uint32_t seed = 7;
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(range));
    };
    struct Walker {
        GameObject* object;
        int x, z, dx, dz;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < kBoxes; ++i) {
        Walker walker{nullptr, next(kSide), next(kSide), next(7) - 3, next(7) - 3};
        walker.object = box("Box" + std::to_string(i), {walker.x * 0.5f, 0, walker.z * 0.5f},
                            {0.9f, 0.9f, 0.9f}, true, Body::Kinematic);
        walkers.push_back(walker);
    }
    int touches = 0;
    for (int frame = 0; frame < 300; ++frame) {
        for (Walker& walker : walkers) {
            walker.x = (walker.x + walker.dx + kSide) % kSide;
            walker.z = (walker.z + walker.dz + kSide) % kSide;
            walker.object->transform().setPosition({walker.x * 0.5f, 0, walker.z * 0.5f});
        }
        engine.runFrame();
        for (std::size_t a = 0; a < walkers.size(); ++a) {
            for (std::size_t b = a + 1; b < walkers.size(); ++b) {
                const bool overlap =
                    std::abs(walkers[a].x - walkers[b].x) <= 1 && std::abs(walkers[a].z - walkers[b].z) <= 1;
                touches += overlap ? 1 : 0;
                EXPECT_EQ(physics().touching(*walkers[a].object->GetComponent<Collider>(),
                                             *walkers[b].object->GetComponent<Collider>()),
                          overlap)
                    << "frame " << frame << ": Box" << a << " and Box" << b;
            }
        }
    }
    EXPECT_GT(touches, 20); // the walk brings them together often enough to prove something
}

TEST_F(MovingColliders, ABarTurningInPlaceMeetsEveryPostAroundItOnEachPass) {
    // A bar 8 long turns 5 degrees a frame about its middle, never moving it; four posts stand
    // 3.5 from the middle at the quarters. Each end sweeps past every post once a turn.
    GameObject* bar = box("Bar", {0, 0, 0}, {8, 0.2f, 0.2f}, true, Body::Kinematic);
    for (const auto& [name, at] :
         {std::pair{"East", Vec3(3.5f, 0, 0)}, std::pair{"North", Vec3(0, 0, 3.5f)},
          std::pair{"West", Vec3(-3.5f, 0, 0)}, std::pair{"South", Vec3(0, 0, -3.5f)}}) {
        box(name, at, {0.3f, 0.3f, 0.3f}, true);
    }
    engine.runFrame();
    take();
    std::map<std::string, int> enters;
    for (int frame = 1; frame <= 144; ++frame) { // two turns
        bar->transform().setEulerAngles({0, 2.5f + 5.0f * static_cast<float>(frame), 0});
        engine.runFrame();
        for (const std::string& line : take()) {
            if (line.rfind("Bar enter ", 0) == 0) {
                ++enters[line.substr(10)];
            }
        }
    }
    EXPECT_EQ(enters, (std::map<std::string, int>{{"East", 4}, {"North", 4}, {"South", 4}, {"West", 4}}));
}

TEST_F(MovingColliders, AColliderMovesWithTheBodyOfTheParentItHasNow) {
    GameObject* truck = box("Truck", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    GameObject* bumper = box("Bumper", {0, 0, 2}, {1, 1, 1}, true, Body::None, &truck->transform());
    GameObject* post = box("Post", {10, 0, 0}, {1, 1, 1}, true);
    GameObject* crate = box("Crate", {-10, 0, 0}, {1, 1, 1}, true);
    engine.runFrame();
    Collider& bumperCollider = *bumper->GetComponent<Collider>();
    Collider& postCollider = *post->GetComponent<Collider>();
    Collider& crateCollider = *crate->GetComponent<Collider>();

    // The truck moves, then the bumper falls off it onto the post: neither has a body now.
    truck->transform().setPosition({0, 0, 1});
    bumper->transform().SetParent(nullptr);
    bumper->transform().setPosition({10, 0, 0});
    engine.runFrame();
    EXPECT_FALSE(physics().touching(bumperCollider, postCollider)) << "two colliders without a body";

    // The post is loaded onto the truck, which drives to the crate.
    post->transform().SetParent(&truck->transform());
    truck->transform().setPosition({-20, 0, 1}); // the post, 10 ahead of it along x, at the crate
    engine.runFrame();
    EXPECT_TRUE(physics().touching(postCollider, crateCollider)) << "the post moves with the truck";
}

TEST_F(MovingColliders, AMovingColliderThatStopsMovingOrLeavesEndsOnlyItsOwnPairs) {
    GameObject* left = box("Left", {0, 0, 0}, {1, 1, 1}, true, Body::Kinematic);
    GameObject* right = box("Right", {0.5f, 0, 0}, {1, 1, 1}, true, Body::Kinematic);
    box("Third", {0.25f, 0, 0.5f}, {1, 1, 1}, true, Body::Kinematic);
    engine.runFrame();
    take();
    right->GetComponent<Rigidbody>()->setEnabled(false); // its collider is still now, and still touches
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Left stay Right", "Right stay Left", "Left stay Third",
                                    "Third stay Left", "Right stay Third", "Third stay Right"));
    engine.Destroy(left);
    engine.runFrame();
    EXPECT_THAT(take(),
                ElementsAre("Right exit Left", "Third exit Left", "Right stay Third", "Third stay Right"));
}

TEST_F(MovingColliders, AStandingOneFindsStillCollidersThatComeOrMoveNearItHoweverManyChangeElsewhere) {
    box("Car", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    GameObject* near = box("Near", {0, 0, 3}, {1, 1, 1}, true);
    std::vector<GameObject*> far;
    for (int i = 0; i < 100; ++i) {
        far.push_back(box("Far" + std::to_string(i), {50.0f + i * 2, 0, 0}, {1, 1, 1}, true));
    }
    engine.runFrame();
    EXPECT_THAT(take(), ::testing::IsEmpty());
    for (const std::size_t moved : {std::size_t{3}, std::size_t{100}}) { // few changes, then many
        SCOPED_TRACE(moved);
        for (std::size_t i = 0; i < moved; ++i) {
            far[i]->transform().Translate({0, 0, 1});
        }
        near->transform().setPosition({0, 0, 0.5f});
        engine.runFrame();
        EXPECT_THAT(take(), ElementsAre("Car enter Near", "Near enter Car"));
        near->transform().setPosition({0, 0, 3});
        engine.runFrame();
        EXPECT_THAT(take(), ElementsAre("Car exit Near", "Near exit Car"));
    }
    box("Late", {0.5f, 0, 0}, {1, 1, 1}, true);
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Car enter Late", "Late enter Car"));
}

class GoneStillColliders : public PhysicsWorld {};

TEST_F(GoneStillColliders, MostOfThemGoingTogetherLeavesTheOthersFoundByContactsAndRays) {
    std::vector<GameObject*> walls;
    for (int i = 0; i < 30; ++i) {
        walls.push_back(box("Wall" + std::to_string(i), {i * 3.0f, 0, 0}, {1, 1, 1}, true));
    }
    box("Car", {6.25f, 0, 0}, {1, 1, 1}, false, Body::Kinematic); // touches Wall2
    engine.runFrame();
    take();
    for (int i = 0; i < 30; ++i) {
        if (i != 2 && i != 5) {
            engine.Destroy(walls[static_cast<std::size_t>(i)]);
        }
    }
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(Ray({-1, 0, 0}, {1, 0, 0}), hit)); // before any step
    EXPECT_EQ(hit.gameObject->name(), "Wall2");
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Wall2 stay Car", "Car stay Wall2"));
    ASSERT_TRUE(physics().Raycast(Ray({7, 0, 0}, {1, 0, 0}), hit));
    EXPECT_EQ(hit.gameObject->name(), "Wall5");
    EXPECT_FALSE(physics().Raycast(Ray({16, 0, 0}, {1, 0, 0}), hit));
    box("Late", {6.5f, 0, 0.5f}, {1, 1, 1}, true); // a new still collider among the rebuilt ones
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Car enter Late", "Late enter Car", "Wall2 stay Car", "Car stay Wall2"));
}

} // namespace
} // namespace furrow::testing
