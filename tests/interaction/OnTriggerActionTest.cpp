/*
 * Puts a trigger volume called Gate and a movable object into a simulated world, steps frames, and
 * checks what one component does on enter, stay and exit. Flags are set before frames run, because
 * that is when contacts are delivered, and listeners on the three event lists count the calls. Tag
 * mode filters touchers and applies actions to them; plain mode is expected to run the lists
 * alone. The parking tests call the slide directly and follow it by simulated seconds.
 */
#include "interaction/OnTriggerAction.h"

#include "InteractionWorld.h"

#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenComponent.h"

#include <gmock/gmock.h>

namespace furrow::testing {
namespace {

using OnTriggerActionCreationTest = InteractionWorld;

// Members initialise in declaration order, so the gate exists before the component is added to it.
struct OnTriggerActionTest : InteractionWorld {
    GameObject* gate = zone("Gate");
    OnTriggerAction* action = gate->AddComponent<OnTriggerAction>();
    int entered = 0;
    int stayed = 0;
    int left = 0;

    OnTriggerActionTest() {
        action->On_Trigger.AddListener([this] { ++entered; });
        action->On_Trigger_Stay.AddListener([this] { ++stayed; });
        action->On_Trigger_Exit.AddListener([this] { ++left; });
    }

    void tagMode(std::vector<std::string> tags) {
        action->useTag = true;
        action->otherTags = std::move(tags);
    }
};

/// A crate with everything the actions reach: a mesh (off), a tween, a first child with a tween.
struct Crate {
    GameObject* object;
    TweenComponent* tween;
    TweenComponent* childTween;
    GameObject* child;
};

class OnTriggerActionTagModeTest : public OnTriggerActionTest {
protected:
    // Starts the parts in the state opposite to what the actions leave behind: the mesh is off and
    // neither tween plays by itself. Whatever is found enabled or playing later was therefore
    // switched on by the component.
    Crate crate() {
        Crate c{};
        c.object = toucher("Crate", "PickMe");
        c.object->AddComponent<MeshRenderer>()->setEnabled(false);
        c.tween = c.object->AddComponent<TweenComponent>();
        c.tween->autoPlay = false;
        c.tween->type = TweenType::Scale;
        c.tween->to = {2, 2, 2};
        c.child = engine.CreateGameObject("Lid", &c.object->transform());
        c.childTween = c.child->AddComponent<TweenComponent>();
        c.childTween->autoPlay = false;
        c.childTween->type = TweenType::LocalMove;
        c.childTween->to = {0, 1, 0};
        return c;
    }
};

TEST_F(OnTriggerActionTagModeTest, AToucherWhoseTagIsListedTwiceGetsEveryActionOnceAndGoesLast) {
    // The matching tag appears twice, so a loop that went on after the first match would count two
    // entries.
    tagMode({"Player", "PickMe", "PickMe"});
    action->deActiveFirstChild = action->destroyOther = action->playOtherTween =
        action->playOthersTweenOnChild = action->activeMesh = action->deactiveOtherColl =
            action->otherRdBody = true;
    Crate c = crate();
    // A Ref reads as null once its object is gone, which lets the last check ask after the crate
    // without using a dangling pointer.
    Ref<GameObject> kept = c.object;

    // What the event list sees is what every action left behind, on a toucher still in the world.
    std::vector<std::string> seen;
    // Runs inside the frame, between the actions and the crate's destruction. The tag already
    // reads Untagged because starting the tween also retags, and the lid's tween reports playing
    // although the lid has been switched off.
    action->On_Trigger.AddListener([&] {
        GameObject& o = *c.object;
        auto* body = o.GetComponent<Rigidbody>();
        seen.push_back(
            fmt::format("collider {} mesh {} kinematic {} gravity {} tween {} lid {} lidActive {} tag {} "
                        "destroyed {}",
                        o.GetComponent<BoxCollider>()->enabled(), o.GetComponent<MeshRenderer>()->enabled(),
                        body->isKinematic, body->useGravity, c.tween->isPlaying(), c.childTween->isPlaying(),
                        c.child->activeSelf(), o.tag(), o.isDestroyed()));
    });

    engine.runFrame();
    EXPECT_EQ(entered, 1);
    EXPECT_THAT(seen,
                ::testing::ElementsAre("collider false mesh true kinematic false gravity true tween true "
                                       "lid true lidActive false tag Untagged destroyed false"));
    EXPECT_EQ(kept.get(), nullptr) << "destroyed by the end of the frame";
}

TEST_F(OnTriggerActionTagModeTest, AnUnlistedToucherGetsNothing) {
    tagMode({"Player"});
    action->destroyOther = action->activeMesh = true;
    Crate c = crate();
    engine.runFrames(3);
    EXPECT_EQ(entered + stayed, 0);
    EXPECT_FALSE(c.object->isDestroyed());
    EXPECT_FALSE(c.object->GetComponent<MeshRenderer>()->enabled());
}

TEST_F(OnTriggerActionTagModeTest, AMissingPartSkipsThatActionOnlyWithOneLine) {
    tagMode({"PickMe"});
    // Three flags are set but two log lines are expected: the missing tween and mesh are reported,
    // while the absent child is passed over silently. The enter list still runs.
    action->playOtherTween = action->activeMesh = action->deActiveFirstChild = true;
    GameObject* bare = toucher("Bare", "PickMe");
    engine.runFrame();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(bare->tag(), "PickMe") << "the retag belongs to the tween that is not there";
    EXPECT_TRUE(
        log.contains("OnTriggerAction on 'Gate': playOtherTween is set but 'Bare' has no TweenComponent"));
    EXPECT_TRUE(log.contains("OnTriggerAction on 'Gate': activeMesh is set but 'Bare' has no MeshRenderer"));
    EXPECT_EQ(log.lines().size(), 2u) << "a toucher without children has no first child to switch off";
}

TEST_F(OnTriggerActionTagModeTest, TheStayListRunsOnceInTheComponentsLifeAcrossExits) {
    tagMode({"Player"});
    GameObject* car = toucher("Car", "Player");
    // The first step enters and the next three are stays, of which one reaches the list. After the
    // exit the car enters and stays again, so a latch that reset on exit would give stayed 2.
    engine.runFrames(4);
    takeAway(car);
    engine.runFrame();
    car->transform().setPosition({0, 0, 0});
    engine.runFrames(4);
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(stayed, 1);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(action->onceEnter);
}

TEST_F(OnTriggerActionTagModeTest, OnlyListedTouchersRunTheExitListEveryTimeTheyLeave) {
    tagMode({"Player"});
    GameObject* car = toucher("Car", "Player");
    GameObject* dog = toucher("Dog", "Untagged");
    // Each pass makes both objects enter and leave, four exits altogether. Two belong to the
    // listed tag, which gives left 2.
    for (int pass = 0; pass < 2; ++pass) {
        engine.runFrame();
        takeAway(car);
        takeAway(dog);
        engine.runFrame();
        car->transform().setPosition({0, 0, 0});
        dog->transform().setPosition({0, 0, 0});
    }
    EXPECT_EQ(left, 2);
}

TEST_F(OnTriggerActionTest, PlainModeRunsEveryListForAnyToucherAndAppliesNoAction) {
    action->destroyOther = action->otherRdBody = true; // ignored without useTag
    GameObject* dog = toucher("Dog", "Untagged");
    // One step for the enter, then three stays, so stayed is 3 here where tag mode would stop at
    // 1.
    engine.runFrames(4);
    takeAway(dog);
    engine.runFrame();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(stayed, 3);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(dog->isDestroyed());
    EXPECT_TRUE(dog->GetComponent<Rigidbody>()->isKinematic);
}

TEST_F(OnTriggerActionCreationTest, OnCreationTheBoxBecomesATriggerAndTheBodyKinematicWhenAsked) {
    GameObject* bay = engine.CreateGameObject("Bay");
    // The object stays inactive while it is put together, so isKinematic is already set when
    // activation wakes the component.
    bay->SetActive(false);
    auto* box = bay->AddComponent<BoxCollider>();
    auto* body = bay->AddComponent<Rigidbody>();
    bay->AddComponent<OnTriggerAction>()->isKinematic = true;
    bay->SetActive(true);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_TRUE(body->isKinematic);

    GameObject* bare = engine.CreateGameObject("Bare");
    bare->SetActive(false);
    bare->AddComponent<OnTriggerAction>()->isKinematic = true;
    bare->SetActive(true);
    EXPECT_TRUE(log.contains("OnTriggerAction on 'Bare': no BoxCollider on its object to make a trigger"));
    EXPECT_TRUE(
        log.contains("OnTriggerAction on 'Bare': isKinematic is set but its object has no Rigidbody"));
}

// The car starts at the origin while the pose differs in x, z and yaw, so a slide that left out
// one of them would show. The base fixture is built first, which makes engine and action usable
// here.
struct OnTriggerActionParkingTest : OnTriggerActionTest {
    GameObject* car = toucher("Car", "Player", {0, 0, 0});
    GameObject* pose = engine.CreateGameObject("ParkPose");
    Rigidbody* body = car->GetComponent<Rigidbody>();

    OnTriggerActionParkingTest() {
        pose->transform().setPosition({4, 0, 2});
        pose->transform().setEulerAngles({0, 90, 0});
        action->otherTransformForParking = &car->transform();
    }
};

TEST_F(OnTriggerActionParkingTest, HoldsTheCarWhileItSlidesIntoThePoseInTwoSecondsThenFreesIt) {
    action->Parking(&pose->transform());
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeAll);
    // Half of the two-second slide: x should be 4 * 1 / 2 = 2.
    engine.runSeconds(1);
    EXPECT_NEAR(car->transform().position().x, 2, 0.05) << "linear: about half way at half time";
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeAll);
    // The extra 0.02 seconds brings the total to 2.02, past the end of the slide, so the final
    // pose and the release have both been applied.
    engine.runSeconds(1.02);
    EXPECT_NEAR(car->transform().position().x, 4, 1e-4);
    EXPECT_NEAR(car->transform().position().z, 2, 1e-4);
    EXPECT_NEAR(car->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
    EXPECT_EQ(gate->transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(OnTriggerActionParkingTest, AnUnsetCarIsOneLineAndNothingMoves) {
    action->otherTransformForParking = nullptr;
    action->Parking(&pose->transform());
    engine.runSeconds(2.1);
    EXPECT_EQ(car->transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(log.count("OnTriggerAction on 'Gate': otherTransformForParking is not set"), 1u);
}

} // namespace
} // namespace furrow::testing
