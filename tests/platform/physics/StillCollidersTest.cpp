// Still colliders (no active body) keep their shape and place between steps; each way one can
// change must still be seen at the next step.
#include "PhysicsWorld.h"

#include <gmock/gmock.h>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds nothing to PhysicsWorld, which supplies the engine, box(), addBody() and take(). Boxes made
// without a body are the still ones. take() hands over the events logged since its last call, so
// each check covers just the frames before it.
class StillColliders : public PhysicsWorld {};

TEST_F(StillColliders, AStillTriggerMovedByCodeIsFoundWhereItNowStands) {
    GameObject* zone = box("Zone", {10, 0, 0}, {2, 2, 2}, true);
    box("Car", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    engine.runFrames(2);
    EXPECT_THAT(take(), IsEmpty());
    // The zone jumps from x 9..11 to -0.5..1.5 and now covers the car's -0.5..0.5. The car stays
    // put, so a place remembered from the first frames would miss the pair.
    zone->transform().setPosition({0.5f, 0, 0});
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone enter Car", "Car enter Zone"));
}

TEST_F(StillColliders, AStillTriggerCarriedByItsParentIsFoundThere) {
    GameObject* row = engine.CreateGameObject("Row");
    box("Zone", {10, 0, 0}, {2, 2, 2}, true, Body::None, &row->transform());
    box("Car", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    engine.runFrames(2);
    // Only the parent is written: the zone's local 10 plus the row's -10 puts it at x 0, on the
    // car.
    row->transform().setPosition({-10, 0, 0});
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone enter Car", "Car enter Zone"));
    row->transform().Rotate(Vec3{0, 90, 0}); // about the row's origin: the zone swings away
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone exit Car", "Car exit Zone"));
}

TEST_F(StillColliders, AStillColliderResizedByCodeOrBySceneValuesIsSeenAtTheNextStep) {
    GameObject* zone = box("Zone", {3, 0, 0}, {1, 1, 1}, true);
    box("Car", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    engine.runFrames(2);
    auto* collider = zone->GetComponent<BoxCollider>();
    // Width 6 around x 3 spans 0..6 and reaches the car, which ends at 0.5; width 1 began at 2.5.
    collider->size = {6, 1, 1};
    collider->shapeChanged();
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone enter Car", "Car enter Zone"));

    // The way back writes through the field's reflected address without calling shapeChanged(), so
    // the step has to notice the new size by itself.
    const FieldInfo* size = declOf<BoxCollider>().findField("size");
    ASSERT_NE(size, nullptr);
    *static_cast<Vec3*>(size->address(static_cast<Object*>(collider))) = Vec3{1, 1, 1};
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone exit Car", "Car exit Zone"));
}

TEST_F(StillColliders, ABodySwitchedOffLeavesItsCollidersStillAndBackOnMovesThemAgain) {
    // Two boxes on switched-off bodies are two still colliders: still ones never pair.
    box("Zone", {0, 0, 0}, {2, 2, 2}, true, Body::Kinematic);
    GameObject* car = box("Car", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone enter Car", "Car enter Zone"));
    car->GetComponent<Rigidbody>()->setEnabled(false);
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone stay Car", "Car stay Zone")); // still against moving
    // With the zone's body gone too, both sides are still and the pair ends. The two frames
    // together yield a single exit each way.
    engine.Destroy(engine.Find("Zone")->GetComponent<Rigidbody>());
    engine.runFrame();
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone exit Car", "Car exit Zone"));
    car->GetComponent<Rigidbody>()->setEnabled(true);
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone enter Car", "Car enter Zone"));
}

TEST_F(StillColliders, ABodyAddedAtRunTimeMakesItsChildCollidersMove) {
    GameObject* cart = engine.CreateGameObject("Cart");
    box("Bumper", {0, 0, 0}, {1, 1, 1}, false, Body::None, &cart->transform());
    box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    engine.runFrames(2);
    EXPECT_THAT(take(), IsEmpty());
    // The body goes on the parent, not on the bumper itself. Until now the boxes overlapped
    // without events because both were still.
    addBody(cart, Body::Kinematic);
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Bumper enter Zone", "Zone enter Bumper"));
}

TEST_F(StillColliders, RayCastsSeeAStillColliderWhereItIsNowBeforeAnyStep) {
    GameObject* wall = box("Wall", {0, 0, 10}, {4, 4, 1}, false);
    engine.runFrame();
    wall->transform().setPosition({0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    // Centre 5 minus half the depth of 1 gives 4.5; the wall's place at the last frame would give
    // 9.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    wall->GetComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
}

TEST_F(StillColliders, ATouchingColliderDestroyedAmongManyEndsOnlyItsOwnPairs) {
    box("Car", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    std::vector<GameObject*> zones;
    for (int i = 0; i < 3; ++i) {
        zones.push_back(box("Zone" + std::to_string(i), {0, 0, 0}, {2, 2, 2}, true));
    }
    engine.runFrame();
    take();
    engine.Destroy(zones[1]);
    engine.runFrame();
    // Zone1 is gone, so the car's side alone logs the exit, ahead of the stays. The zones overlap
    // one another too, but being still they form no pairs.
    EXPECT_THAT(take(), ElementsAre("Car exit Zone1", "Car stay Zone0", "Zone0 stay Car", "Car stay Zone2",
                                    "Zone2 stay Car"));
}

} // namespace
} // namespace furrow::testing
