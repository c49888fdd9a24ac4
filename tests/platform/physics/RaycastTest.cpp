/*
 * Casts rays at boxes, a sphere and a capsule and checks which collider is hit, how far away and
 * with what normal. The tests place their objects through the shared fixture, whose box helper
 * takes a centre, full edge lengths and a trigger flag, then cast along +Z without running a frame
 * in between. The expected distances are plain geometry: a unit box centred at z = 5 has its front
 * face at 4.5.
 */
#include "PhysicsWorld.h"

#include "platform/core/detail/SceneBuilding.h"
#include "platform/physics/CapsuleCollider.h"

namespace furrow::testing {
namespace {

using Raycasts = PhysicsWorld;

TEST_F(Raycasts, HitsTheNearerOfTwoBoxesWhicheverWasMadeFirst) {
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near box made first" : "far box made first");
        // The boxes of the first pass have to go before the second, or a leftover near box could
        // be hit in place of the new one and the pointer checks would fail.
        detail::SceneBuilding::destroySceneObjects(engine);
        engine.runFrame();
        GameObject* nearBox = nullptr;
        if (nearFirst) {
            nearBox = box("Near", {0, 0, 5}, {1, 1, 1}, false);
            box("Far", {0, 0, 10}, {1, 1, 1}, false);
        } else {
            box("Far", {0, 0, 10}, {1, 1, 1}, false);
            nearBox = box("Near", {0, 0, 5}, {1, 1, 1}, false);
        }
        RaycastHit hit;
        ASSERT_TRUE(physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
        EXPECT_EQ(hit.gameObject, nearBox);
        EXPECT_EQ(hit.collider, nearBox->GetComponent<BoxCollider>());
        EXPECT_NEAR(hit.distance, 4.5f, 1e-4);
        EXPECT_NEAR(hit.point.z, 4.5f, 1e-4);
        EXPECT_NEAR(hit.normal.z, -1, 1e-4);
    }
}

TEST_F(Raycasts, UnlimitedByDefaultLimitedOnRequest) {
    box("Distant", {0, 0, 5000}, {1, 1, 1}, false);
    RaycastHit hit;
    EXPECT_TRUE(physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_FALSE(physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100));
}

TEST_F(Raycasts, HitsTriggersButNotDisabledInactiveOrBehindOrSurrounding) {
    GameObject* zone = box("Zone", {0, 0, 3}, {1, 1, 1}, true);
    box("Behind", {0, 0, -3}, {1, 1, 1}, false);
    box("Around", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false); // the ray starts inside it
    RaycastHit hit;
    // Neither other box counts: one lies at a negative distance, and the other, spanning -0.25 to
    // 0.25, holds the ray's origin.
    ASSERT_TRUE(physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.gameObject, zone);

    zone->GetComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    // Enabled again first, so that the next miss can come only from the inactive object.
    zone->GetComponent<BoxCollider>()->setEnabled(true);
    zone->SetActive(false);
    EXPECT_FALSE(physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
}

TEST_F(Raycasts, FollowsTheTransformWithoutWaitingForAStep) {
    GameObject* target = box("Target", {0, 0, 5}, {1, 1, 1}, false);
    target->transform().setPosition({0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4);
}

TEST_F(Raycasts, RotatedBoxGivesTheNormalOfTheFaceHit) {
    GameObject* target = box("Target", {0, 0, 5}, {2, 2, 2}, false);
    target->transform().setEulerAngles({0, 45, 0}); // an edge now faces the ray's side
    RaycastHit hit;
    // Turned by 45 degrees, the box has its nearest edge at x = 0, z = 5 - 1.414 = 3.586. Half a
    // unit to the side, the slanted face lies 0.5 deeper, at 4.086. Casting at x = 0 would strike
    // the edge itself, where two faces meet and the normal is ambiguous.
    ASSERT_TRUE(physics().Raycast(Ray({0.5f, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.normal.x, 0.7071f, 1e-3);
    EXPECT_NEAR(hit.normal.z, -0.7071f, 1e-3);
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(2.0f) + 0.5f, 1e-3);
}

TEST_F(Raycasts, SpheresAndCapsules) {
    ball("Ball", {0, 0, 10}, 1, false);
    GameObject* pill = engine.CreateGameObject("Pill");
    pill->transform().setPosition({5, 0, 10});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 4; // y -2..2: the cylinder between -1.5 and 1.5, rounded ends beyond
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 9, 1e-4);
    ASSERT_TRUE(physics().Raycast(Ray({5, 1.2f, 0}, {0, 0, 1}), hit)); // the cylinder part
    EXPECT_EQ(hit.gameObject, pill);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4);
    // At 0.3 above the cylinder's end the cap is still sqrt(0.25 - 0.09) = 0.4 deep, so it is met
    // 0.4 before the centre.
    ASSERT_TRUE(physics().Raycast(Ray({5, 1.8f, 0}, {0, 0, 1}), hit)); // the rounded end
    EXPECT_NEAR(hit.distance, 10 - 0.4f, 1e-4);
    EXPECT_FALSE(physics().Raycast(Ray({5, 2.1f, 0}, {0, 0, 1}), hit)); // past the rounded end
}

TEST_F(Raycasts, AllHitsNearestFirst) {
    // Made in neither rising nor falling order of distance, so creation order cannot pass for
    // sorting. A is a trigger and has to be listed too.
    box("C", {0, 0, 9}, {1, 1, 1}, false);
    box("A", {0, 0, 3}, {1, 1, 1}, true);
    box("B", {0, 0, 6}, {1, 1, 1}, false);
    std::vector<std::string> names;
    for (const RaycastHit& hit : physics().RaycastAll(Ray({0, 0, 0}, {0, 0, 1}))) {
        names.push_back(hit.gameObject->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
}

} // namespace
} // namespace furrow::testing
