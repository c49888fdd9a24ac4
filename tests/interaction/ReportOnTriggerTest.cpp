// The two components that report the task when the player arrives: the finish volume
// (GamePlayOnTrigger) and the parking spot (PlayerOnTriggerStay).
#include "interaction/GamePlayOnTrigger.h"
#include "interaction/PlayerOnTriggerStay.h"

#include "InteractionWorld.h"

#include <gmock/gmock.h>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using GamePlayOnTriggerTest = InteractionWorld;

TEST_F(GamePlayOnTriggerTest, ThePlayerCompletesTheLevelOnceAndTheVolumeSwitchesItselfOff) {
    levelManager();
    GameObject* finish = zone("Finish");
    finish->AddComponent<GamePlayOnTrigger>();
    toucher("Dog", "Untagged");
    engine.runFrames(2);
    EXPECT_TRUE(finish->activeSelf()) << "only the player counts";

    GameObject* car = toucher("CarBody", "PlayerBody");
    engine.runFrame();
    EXPECT_FALSE(finish->activeSelf());
    EXPECT_EQ(log.count("Level Complete"), 1u);

    takeAway(car);
    // The frame between switching the volume on and moving the car back runs with the volume
    // empty, so the return is a new enter and the report meets the manager's latch.
    finish->SetActive(true);
    engine.runFrame();
    car->transform().setPosition({0, 0, 0});
    engine.runFrame();
    EXPECT_EQ(log.count("Level Complete"), 1u) << "the manager is latched";
}

TEST_F(GamePlayOnTriggerTest, WithoutAManagerItSaysSoOnceAndIsSpent) {
    GameObject* finish = zone("Finish");
    finish->AddComponent<GamePlayOnTrigger>();
    toucher("Car", "Player");
    // The volume switches off on first contact even though the report is dropped, so the later
    // frames add no second line.
    engine.runFrames(3);
    EXPECT_FALSE(finish->activeSelf());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text,
              "GamePlayOnTrigger on 'Finish': no active object tagged \"GameManager\", report dropped");
}

/// A spot whose trigger box and solid box sit on one bodiless object; the car drives into it.
struct PlayerOnTriggerStayTest : InteractionWorld {
    GameObject* spot = engine.CreateGameObject("Spot");
    GameObject* second = engine.CreateGameObject("Spot2");
    PlayerOnTriggerStay* stay = nullptr;

    PlayerOnTriggerStayTest() {
        // The trigger is longer than the solid box: around its centre at z 5 it reaches from 2 to
        // 8, the solid box from 4 to 6. A car coming from z 0 therefore enters the trigger before
        // it bumps into the solid part.
        spot->transform().setPosition({0, 0, 5});
        spot->AddComponent<BoxCollider>()->size = {2, 2, 2};
        auto* trigger = spot->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {2, 2, 6};
        stay = spot->AddComponent<PlayerOnTriggerStay>();
        stay->parking_2 = second;
        second->SetActive(false);
    }

    /// A dynamic car with its collider on a child, driving forward at 5 units a second.
    Rigidbody* car(std::string_view bodyTag) {
        // The tag and the collider are on the child while the body and the recorder are on the
        // root, so the component has to get from the touching shell to the root to hold the car or
        // tell it anything.
        GameObject* root = engine.CreateGameObject("Car");
        root->AddComponent<TaskRecorder>();
        GameObject* shell = engine.CreateGameObject("Shell", &root->transform());
        shell->setTag(std::string(bodyTag));
        shell->AddComponent<BoxCollider>();
        auto* body = root->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->velocity = {0, 0, 5};
        return body;
    }
};

TEST_F(PlayerOnTriggerStayTest, EnteringTellsTheCarItIsParkedAndOpensTheSecondSpot) {
    stay->parking_2_Check = true;
    car("Player");
    // At 50 steps a second, 20 steps at 5 units a second carry the car 2 units, up to the near
    // face of the trigger even before its own length is counted.
    engine.runFrames(20);
    EXPECT_THAT(take(), ElementsAre("OnPark"));
    EXPECT_TRUE(second->activeSelf());
}

TEST_F(PlayerOnTriggerStayTest, OnLevelSixTheCarIsHeldBeforeTheReportOnOthersItKeepsItsFreedom) {
    for (const int levelNum : {6, 1}) {
        SCOPED_TRACE(levelNum);
        GameManager* manager = levelManager(levelNum);
        Rigidbody* body = car("PlayerBody");
        engine.runFrames(60);
        EXPECT_EQ(log.count("Level Complete"), 1u);
        EXPECT_EQ(body->constraints,
                  levelNum == 6 ? RigidbodyConstraints::FreezeAll : RigidbodyConstraints::None);
        EXPECT_FALSE(second->activeSelf()) << "parking_2_Check is off";
        engine.Destroy(&body->gameObject());
        engine.Destroy(&manager->gameObject());
        engine.runFrame();
        // The latch is static and outlives the destroyed manager; left set, it would block the
        // report in the second pass. The log is cleared too, since each pass expects exactly one
        // line.
        GameManager::call_Once = false;
        log.clear();
    }
}

TEST_F(PlayerOnTriggerStayTest, AStrangerBumpingIntoItReportsNothing) {
    // Level 6 is where a player's car gets frozen, so a body that stays free shows that the tag
    // matters.
    levelManager(6);
    Rigidbody* body = car("Untagged");
    engine.runFrames(60);
    EXPECT_FALSE(log.contains("Level Complete"));
    EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
    EXPECT_THAT(take(), IsEmpty());
}

} // namespace
} // namespace furrow::testing
