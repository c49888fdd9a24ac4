/*
 * Builds small physics scenes, runs them frame by frame and checks which contact events reach
 * which object, in what order, and how bodies move. A recorder on an object writes a line such as
 * "Zone enter Car" when the zone hears about the car, and take() hands over the lines gathered
 * since the last call, so tests call it to discard events they don't care about. Contacts are
 * found by a step within a frame; changes made between frames show up in the next one. Both
 * fixture names stand for the same class and only group the tests.
 */
#include "PhysicsWorld.h"

#include "platform/core/detail/SceneBuilding.h"
#include "platform/physics/CapsuleCollider.h"

#include <gmock/gmock.h>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using TriggerContacts = PhysicsWorld;
using SolidContacts = PhysicsWorld;

TEST_F(TriggerContacts, EnterStayThenExitWhenTheTriggerIsDeactivatedMidContact) {
    GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    box("Car", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);

    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone enter Car", "Car enter Zone"));
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone stay Car", "Car stay Zone"));

    zone->SetActive(false);
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Car exit Zone")); // the inactive zone itself hears nothing
    engine.runFrame();
    EXPECT_THAT(take(), IsEmpty());

    // The earlier contact was ended, so the same overlap starts afresh with an enter and not a
    // stay.
    zone->SetActive(true);
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone enter Car", "Car enter Zone"));
}

TEST_F(TriggerContacts, DisablingTheColliderExitsBothSidesAtTheNextStep) {
    GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    box("Car", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    engine.runFrames(2);
    take();

    // Unlike deactivating the whole object, this leaves the zone's recorder active, so both sides
    // hear the exit. The two frames before it used up the enter and stay lines.
    zone->GetComponent<BoxCollider>()->setEnabled(false);
    EXPECT_THAT(take(), IsEmpty()); // nothing outside a step
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone exit Car", "Car exit Zone"));
}

TEST_F(TriggerContacts, MovingOutExitsAndMovingBackEntersAgain) {
    box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* car = box("Car", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    engine.runFrame();
    take();
    // The half sizes 1 and 0.5 add up to 1.5, the distance along X at which the boxes part. At x =
    // 5 the car is clear by 3.5, and at 1.4 it is back inside.
    car->transform().setPosition({5, 0, 0});
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone exit Car", "Car exit Zone"));
    car->transform().setPosition({1.4f, 0, 0}); // faces 0.1 apart overlap
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone enter Car", "Car enter Zone"));
}

TEST_F(TriggerContacts, DestroyingTheBodyWhileTouchingGivesTheSurvivorOneExit) {
    // Destroyed between frames: the exit comes with the next step.
    {
        box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        GameObject* car = box("Car", {0, 0, 0}, {1, 1, 1}, false, Body::Dynamic);
        engine.runFrame();
        take();
        engine.Destroy(car);
        engine.runFrame();
        EXPECT_THAT(take(), ElementsAre("Zone exit Car"));
        engine.runFrames(2);
        EXPECT_THAT(take(), IsEmpty());
    }
    // Clears away the first zone, which would otherwise go on living beside the second scene.
    detail::SceneBuilding::destroySceneObjects(engine);
    engine.runFrame();
    take();
    // Destroyed by a contact handler after the frame's only step: the car still hears the rest of
    // that step's events, and the exit comes before the car is removed at the end of that frame,
    // while the collider it names still exists.
    {
        GameObject* zone = box("Zone2", {10, 0, 0}, {2, 2, 2}, true);
        GameObject* car = box("Car2", {10, 0, 0}, {1, 1, 1}, false, Body::Dynamic);
        engine.runFrame();
        take();
        // The handler runs while the step's events are being delivered, so the car is destroyed
        // with "Car2 stay Zone2" still to come. Matching the exact line makes it act on that one
        // event.
        zone->GetComponent<ContactRecorder>()->onEvent = [&](const std::string& line) {
            if (line == "Zone2 stay Car2") {
                engine.Destroy(car);
            }
        };
        engine.runFrame();
        EXPECT_THAT(take(), ElementsAre("Zone2 stay Car2", "Car2 stay Zone2", "Zone2 exit Car2"));
        engine.runFrames(2);
        EXPECT_THAT(take(), IsEmpty());
    }
}

TEST_F(TriggerContacts, DestroyingOnlyTheRigidbodyEndsTheContact) {
    box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* car = box("Car", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    engine.runFrame();
    take();
    // Both objects and their colliders live on, so unlike when the whole car is destroyed, both
    // sides hear the exit.
    engine.Destroy(car->GetComponent<Rigidbody>());
    engine.runFrame();
    // Two colliders without a body do not report (see the pair rule).
    EXPECT_THAT(take(), ElementsAre("Zone exit Car", "Car exit Zone"));
}

TEST_F(TriggerContacts, ColliderAddedAtRunTimeTakesPart) {
    box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* car = engine.CreateGameObject("Car");
    car->AddComponent<ContactRecorder>();
    addBody(car, Body::Kinematic);
    engine.runFrame();
    EXPECT_THAT(take(), IsEmpty());
    car->AddComponent<SphereCollider>();
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone enter Car", "Car enter Zone"));
}

TEST_F(TriggerContacts, AListenerAddedToAnObjectThatHadNoneHearsItsContactsAtTheNextStep) {
    box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* car = engine.CreateGameObject("Car");
    car->AddComponent<SphereCollider>();
    addBody(car, Body::Kinematic);
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone enter Car")) << "the car has nothing that hears contacts";
    // The contact already exists, so the new listener's first event is a stay. Whether a contact
    // is new depends on the pair of colliders, not on who was listening when it began.
    car->AddComponent<ContactRecorder>();
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone stay Car", "Car stay Zone"));
}

TEST_F(TriggerContacts, AColliderBelongsToTheBodyItsHierarchyHasNow) {
    GameObject* trailer = engine.CreateGameObject("Trailer");
    GameObject* truck = engine.CreateGameObject("Truck");
    addBody(truck, Body::Kinematic);
    GameObject* crate = box("Crate", {0, 0, 0}, {1, 1, 1}, true, Body::None, &trailer->transform());
    const Collider& collider = *crate->GetComponent<Collider>();
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    // No frame runs between this and the check, so the collider has to look up its body when asked
    // and cannot rely on an answer stored when it was created.
    addBody(trailer, Body::Kinematic);
    EXPECT_EQ(collider.attachedRigidbodyObject(), trailer) << "a body added above it";
    // Destroying takes effect during a frame, so one has to run before the collider can be
    // expected to have lost its body.
    engine.Destroy(trailer->GetComponent<Rigidbody>());
    engine.runFrame();
    EXPECT_EQ(collider.attachedRigidbody(), nullptr) << "that body destroyed";
    crate->transform().SetParent(&truck->transform());
    EXPECT_EQ(collider.attachedRigidbodyObject(), truck) << "moved under another body";
    crate->AddComponent<Rigidbody>();
    EXPECT_EQ(collider.attachedRigidbodyObject(), crate) << "a body of its own comes first";
}

TEST(PairRule, OnlyPairsWithABodyReport) {
    struct Case {
        const char* name;
        Body zone;
        bool zoneTrigger;
        Body car;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"two static colliders, one a trigger", Body::None, true, Body::None, {}},
        {"kinematic body in a static trigger",
         Body::None,
         true,
         Body::Kinematic,
         {"Zone enter Car", "Car enter Zone"}},
        {"trigger body on a static collider",
         Body::Kinematic,
         true,
         Body::None,
         {"Zone enter Car", "Car enter Zone"}},
        {"two static solids", Body::None, false, Body::None, {}},
        {"kinematic body on a static solid",
         Body::None,
         false,
         Body::Kinematic,
         {"Zone collision Car", "Car collision Zone"}},
        {"dynamic body on a static solid",
         Body::None,
         false,
         Body::Dynamic,
         {"Zone collision Car", "Car collision Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded lines are shared by all recorders, across engines too, so those of the
        // previous case have to go first.
        ContactRecorder::lines().clear();
        Engine engine{EngineSettings{50}};
        // The zone is made before the car, and the expected lines list its side first. Neither
        // object is given a position, so the two boxes overlap from the first step.
        for (const auto& [name, body, trigger] :
             {std::tuple{"Zone", c.zone, c.zoneTrigger}, std::tuple{"Car", c.car, false}}) {
            GameObject* object = engine.CreateGameObject(name);
            object->AddComponent<BoxCollider>()->isTrigger = trigger;
            addBody(object, body);
            object->AddComponent<ContactRecorder>();
        }
        engine.runFrame();
        EXPECT_EQ(ContactRecorder::lines(), c.expected);
    }
}

TEST_F(TriggerContacts, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* truck = engine.CreateGameObject("Truck");
    truck->transform().setPosition({0, 0, 5});
    addBody(truck, Body::Kinematic);
    truck->AddComponent<ContactRecorder>();
    box("Cabin", {0, 0, 5}, {1, 1, 1}, false, Body::None, &truck->transform());
    box("Bumper", {0, 0, 4}, {1, 1, 1}, false, Body::None, &truck->transform()); // touches Cabin
    engine.runFrame();
    EXPECT_THAT(take(), IsEmpty()); // parts of one body never touch each other

    // The truck moves by -3 in z and carries its parts along. The bumper goes from 4 to 1 and
    // covers 0.5 to 1.5, inside the zone's edge at 1; the cabin ends at 2, covers 1.5 to 2.5 and
    // stays clear.
    truck->transform().setPosition({0, 0, 2});
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone enter Bumper", "Bumper enter Zone", "Truck enter Zone"));
}

TEST_F(TriggerContacts, EventsAreCollectedBeforeAnyIsDelivered) {
    // Both cars enter in the same step. The first event's handler deactivates the second car; its
    // contact was already found by the step, so the zone still hears it enter (and leave next step).
    GameObject* zone = box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject* first = box("First", {0, 0, 5}, {1, 1, 1}, false, Body::Dynamic);
    GameObject* second = box("Second", {0, 0, -5}, {1, 1, 1}, false, Body::Dynamic);
    // A step lasts 0.02 s, so a speed of 150 moves a car by 3, from 5 to 2 on either side. Its
    // near face is then at 1.5, within the zone's edge at 2.
    first->GetComponent<Rigidbody>()->velocity = {0, 0, -150};
    second->GetComponent<Rigidbody>()->velocity = {0, 0, 150};
    zone->GetComponent<ContactRecorder>()->onEvent = [&](const std::string& line) {
        if (line == "Zone enter First") {
            EXPECT_NEAR(second->transform().position().z, -2, 1e-4); // the step moved both first
            second->SetActive(false);
        }
    };
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Zone enter First", "First enter Zone", "Zone enter Second"));
    engine.runFrame();
    // The second car is inactive and hears nothing, while the zone is told that it left. The first
    // moves on by another 3 to z = -1, still inside, so that contact stays.
    EXPECT_THAT(take(), ElementsAre("Zone exit Second", "Zone stay First", "First stay Zone"));
}

TEST_F(TriggerContacts, RotatedBoxUsesItsOwnAxes) {
    // A 2x2x2 zone turned 45 degrees about Z: a diamond in X-Y reaching 1.41 along X and Y.
    struct Case {
        Vec3 at;
        bool inside;
    };
    // A point is inside the diamond when |x| + |y| is at most 1.41. The second case has 1.0 + 0.9
    // = 1.9 and is outside, though each coordinate alone is within the world bounds. The probe's
    // radius of 0.05 is too small to change any of the answers.
    const Case cases[] = {
        {{1.2f, 0, 0}, true},     // outside the unturned box, inside the diamond
        {{1.0f, 0.9f, 0}, false}, // inside the turned box's world bounds, outside the diamond
        {{0, -1.3f, 0}, true},
        {{-1.6f, 0, 0}, false},
    };
    GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone->transform().setEulerAngles({0, 0, 45});
    GameObject* probe = ball("Probe", {0, 0, 0}, 0.05f, false, Body::Kinematic);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
        probe->transform().setPosition(c.at);
        probe->SetActive(true);
        engine.runFrame();
        const std::vector<std::string> lines = take();
        EXPECT_EQ(!lines.empty() && lines.front() == "Zone enter Probe", c.inside);
        // Ends any contact before the next position is tried. A contact carried over would report
        // a stay, and the check looks for an enter as the first line.
        probe->SetActive(false);
        engine.runFrame();
        take();
    }
}

TEST_F(SolidContacts, BodyComesToRestOnTheFloorWithOneCollisionEnter) {
    box("Floor", {0, 0, 0}, {10, 1, 10}, false);
    GameObject* crate = box("Crate", {0, 3, 0}, {1, 1, 1}, false, Body::Dynamic);
    auto* body = crate->GetComponent<Rigidbody>();
    body->useGravity = true;
    engine.runFrames(150);
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.01f); // floor top 0.5 plus half the crate
    EXPECT_NEAR(body->velocity.y, 0, 1e-3);
    // The crate lies on the floor for the rest of the run, yet there is one line for each side.
    // Any bounce that parted the two would add another pair.
    EXPECT_THAT(take(), ElementsAre("Floor collision Crate", "Crate collision Floor"));
}

TEST_F(SolidContacts, CapsuleRestsOnATurnedFloor) {
    // A floor turned 90 degrees about Y is the same floor: its own axes carry the push.
    GameObject* floor = box("Floor", {0, 0, 0}, {2, 1, 10}, false);
    // The turn lays the 10 long side along X, so the floor reaches x = 5, where unturned it would
    // end at x = 1 and the pill at x = 4 would fall past it.
    floor->transform().setEulerAngles({0, 90, 0});
    GameObject* pill = engine.CreateGameObject("Pill");
    pill->transform().setPosition({4, 3, 0}); // over the turned floor only
    pill->AddComponent<CapsuleCollider>();
    addBody(pill, Body::Dynamic);
    pill->GetComponent<Rigidbody>()->useGravity = true;
    engine.runFrames(150);
    EXPECT_NEAR(pill->transform().position().y, 1.5f, 0.01f); // 0.5 + half the 2-high capsule
}

TEST_F(SolidContacts, CollisionNamesTheOtherSideAndTheMotion) {
    GameObject* floor = box("Floor", {0, 0, 0}, {10, 1, 10}, false);
    GameObject* ballObject = ball("Ball", {0, 1.0f, 0}, 0.5f, false, Body::Dynamic);
    ballObject->GetComponent<Rigidbody>()->velocity = {0, -10, 0};
    engine.runFrame();
    // Each side gets its own view of the same hit. The normal points towards the receiver, up for
    // the ball and down for the floor, and the relative velocity is the receiver's minus the
    // other's, taken before the push-out stops the ball.
    const Collision& onBall = ballObject->GetComponent<ContactRecorder>()->lastCollision;
    EXPECT_EQ(onBall.gameObject, floor);
    EXPECT_EQ(onBall.collider, floor->GetComponent<BoxCollider>());
    EXPECT_EQ(onBall.rigidbody, nullptr);
    EXPECT_NEAR(onBall.normal.y, 1, 1e-4);
    EXPECT_NEAR(onBall.relativeVelocity.y, -10, 1e-3);
    // One step sinks the ball by 0.2, so its lowest point is at 0.3 under a floor top of 0.5. The
    // tolerance admits a contact point halfway between, at 0.4.
    EXPECT_NEAR(onBall.point.y, 0.5f, 0.11f);
    const Collision& onFloor = floor->GetComponent<ContactRecorder>()->lastCollision;
    EXPECT_EQ(onFloor.gameObject, ballObject);
    EXPECT_EQ(onFloor.rigidbody, ballObject->GetComponent<Rigidbody>());
    EXPECT_NEAR(onFloor.normal.y, -1, 1e-4);
    EXPECT_NEAR(onFloor.relativeVelocity.y, 10, 1e-3);
    // The push-out stopped the ball on the floor.
    EXPECT_NEAR(ballObject->transform().position().y, 1.0f, 1e-4);
    EXPECT_NEAR(ballObject->GetComponent<Rigidbody>()->velocity.y, 0, 1e-4);
}

TEST_F(SolidContacts, ACollisionNamesTheOtherBodysObjectBesideTheCollidersObject) {
    // A car whose solid body collider sits on a child of the car's root, the body on the root.
    GameObject* car = engine.CreateGameObject("Car");
    addBody(car, Body::Dynamic);
    car->GetComponent<Rigidbody>()->velocity = {0, 0, 10};
    GameObject* carBody = box("CarBody", {0, 0, 0}, {1, 1, 1}, false, Body::None, &car->transform());
    // The wall is 0.5 thick, so its near face is at 0.65, a gap of 0.15 from the car's front at
    // 0.5. A step of 0.2 closes the gap and leaves an overlap of 0.05.
    GameObject* wall = box("Wall", {0, 0, 0.9f}, {4, 4, 0.5f}, false);
    engine.runFrame(); // the car moves 0.2 into the wall's face at 0.65
    // The collision gives the object that holds the collider and, apart from it, the object that
    // holds the body. They differ here because the body sits on the parent.
    const Collision& onWall = wall->GetComponent<ContactRecorder>()->lastCollision;
    EXPECT_EQ(onWall.collider, carBody->GetComponent<BoxCollider>());
    EXPECT_EQ(onWall.gameObject, carBody);
    EXPECT_EQ(onWall.rigidbody, car->GetComponent<Rigidbody>());
    EXPECT_EQ(onWall.rigidbodyObject, car);
    const Collision& onCar = carBody->GetComponent<ContactRecorder>()->lastCollision;
    EXPECT_EQ(onCar.gameObject, wall);
    EXPECT_EQ(onCar.rigidbody, nullptr);
    EXPECT_EQ(onCar.rigidbodyObject, nullptr); // a bodiless wall has no body's object
}

TEST_F(TriggerContacts, TheOtherColliderNamesItsBodysObject) {
    GameObject* car = engine.CreateGameObject("Car");
    addBody(car, Body::Kinematic);
    car->AddComponent<ContactRecorder>();
    GameObject* carBody = box("CarBody", {0, 0, 0}, {1, 1, 1}, false, Body::None, &car->transform());
    GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    engine.runFrame();
    // The zone hears one enter for the collider that touched it, while on the car's side both the
    // collider's object and the body's object are told, in that order.
    EXPECT_THAT(take(), ElementsAre("CarBody enter Zone", "Car enter Zone", "Zone enter CarBody"));
    Collider* toucher = zone->GetComponent<ContactRecorder>()->lastTriggerOther;
    ASSERT_EQ(toucher, carBody->GetComponent<BoxCollider>());
    EXPECT_EQ(&toucher->gameObject(), carBody);
    EXPECT_EQ(toucher->attachedRigidbody(), car->GetComponent<Rigidbody>());
    EXPECT_EQ(toucher->attachedRigidbodyObject(), car);
    EXPECT_EQ(zone->GetComponent<BoxCollider>()->attachedRigidbodyObject(), nullptr);
}

TEST_F(SolidContacts, BallRollsWhileItSlidesAndStopsTurningWithIt) {
    box("Floor", {0, 0, 0}, {100, 1, 100}, false);
    GameObject* marble = ball("Marble", {0, 1.0f, 0}, 0.5f, false, Body::Dynamic);
    auto* body = marble->GetComponent<Rigidbody>();
    body->useGravity = true;
    body->drag = 1;
    body->velocity = {2, 0, 0};
    engine.runFrame();
    // Rolling towards +X turns the top towards +X: about -Z, at speed / radius.
    EXPECT_NEAR(body->angularVelocity.z, -body->velocity.x / 0.5f, 1e-3);
    // Drag takes a little off the speed of 2 in the first step, so the turn rate is just under 2 /
    // 0.5 = 4. Without this bound, a ball that neither moved nor turned would pass the check
    // above.
    EXPECT_LT(body->angularVelocity.z, -3.5f);
    // At 0.02 s a step this is 20 seconds, in which the drag brings the sliding, and the turning
    // tied to it, almost to nothing.
    engine.runFrames(1000);
    EXPECT_LT(glm::dot(body->angularVelocity, body->angularVelocity), 0.1f);
}

TEST_F(SolidContacts, TriggerNeverPushes) {
    box("Zone", {0, 0, 0}, {10, 1, 10}, true);
    GameObject* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1}, false, Body::Dynamic);
    crate->GetComponent<Rigidbody>()->velocity = {0, -1, 0};
    engine.runFrames(5);
    // The crate starts overlapping the zone, whose top is at 0.5. Five steps at speed 1 lower it
    // by 5 * 0.02 = 0.1, from 0.5 to 0.4; a solid floor would have lifted it to 1.
    EXPECT_NEAR(crate->transform().position().y, 0.4f, 1e-4);
}

} // namespace
} // namespace furrow::testing
