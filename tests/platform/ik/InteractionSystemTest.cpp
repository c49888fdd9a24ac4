/*
 * Checks how InteractionSystem pairs an effector with the one object it holds. Tests start and
 * stop interactions, then look at the return values and queries and, in the first two, at the
 * ordered "ik" trace of reaches and releases. Effectors don't affect one another, and a refused
 * start leaves the current pairing as it was.
 */
#include "platform/ik/InteractionSystem.h"

#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;

class Interactions : public ::testing::Test, public EngineFixture {
protected:
    GameObject* driver = engine.CreateGameObject("Driver");
    InteractionSystem* system = driver->AddComponent<InteractionSystem>();
    InteractionObject* button = engine.CreateGameObject("Button")->AddComponent<InteractionObject>();
    InteractionObject* lever = engine.CreateGameObject("Lever")->AddComponent<InteractionObject>();
};

TEST_F(Interactions, AHandReachesHoldsAndReleases) {
    EXPECT_TRUE(system->StartInteraction(IkEffector::LeftHand, button, false));
    EXPECT_TRUE(system->IsInInteraction(IkEffector::LeftHand));
    EXPECT_EQ(system->interactionObject(IkEffector::LeftHand), button);
    EXPECT_FALSE(system->IsInInteraction(IkEffector::RightHand)); // each effector on its own
    EXPECT_TRUE(system->StartInteraction(IkEffector::RightHand, lever, false));
    EXPECT_TRUE(system->StopInteraction(IkEffector::LeftHand));
    EXPECT_FALSE(system->StopInteraction(IkEffector::LeftHand)); // nothing left to let go
    EXPECT_FALSE(system->IsInInteraction(IkEffector::LeftHand));
    // LeftHand was let go above, so StopAll has only RightHand to release, and the trace holds one
    // release for each hand.
    system->StopAll();
    EXPECT_THAT(traced("ik"),
                ElementsAre("Driver LeftHand reaches Button", "Driver RightHand reaches Lever",
                            "Driver LeftHand releases Button", "Driver RightHand releases Lever"));
}

TEST_F(Interactions, ABusyHandTakesAnotherObjectOnlyWhenInterrupted) {
    ASSERT_TRUE(system->StartInteraction(IkEffector::LeftHand, button, false));
    EXPECT_FALSE(system->StartInteraction(IkEffector::LeftHand, lever, false));
    EXPECT_EQ(system->interactionObject(IkEffector::LeftHand), button);
    // Interrupting doesn't restart a hold on the same object: the call returns false and adds no
    // release or reach to the trace.
    EXPECT_FALSE(system->StartInteraction(IkEffector::LeftHand, button, true)); // already there
    // The interruption releases button before it reaches for lever; the trace below fixes that
    // order.
    EXPECT_TRUE(system->StartInteraction(IkEffector::LeftHand, lever, true));
    EXPECT_EQ(system->interactionObject(IkEffector::LeftHand), lever);
    EXPECT_THAT(traced("ik"), ElementsAre("Driver LeftHand reaches Button", "Driver LeftHand releases Button",
                                          "Driver LeftHand reaches Lever"));
}

TEST_F(Interactions, NoObjectIsOneErrorAndAGoneObjectIsLetGo) {
    EXPECT_FALSE(system->StartInteraction(IkEffector::LeftHand, nullptr, true));
    EXPECT_EQ(log.count("InteractionSystem on Driver: LeftHand was given no interaction object to reach for"),
              1u);
    ASSERT_TRUE(system->StartInteraction(IkEffector::LeftHand, button, false));
    engine.Destroy(&button->gameObject());
    engine.runFrame();
    EXPECT_FALSE(system->IsInInteraction(IkEffector::LeftHand));
    // The hand is free once its object is gone, so this start succeeds without interrupt, which it
    // would not for a busy hand.
    EXPECT_TRUE(system->StartInteraction(IkEffector::LeftHand, lever, false));
}

} // namespace
} // namespace furrow::testing
