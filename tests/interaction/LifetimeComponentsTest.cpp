// The activation and lifetime targets that clips, buttons and event lists call: AnimationEvent,
// SetFalseMe, SetFalseGameObject, destroyMeAfter, OnActice, ActiveBtn and SetMyAnim.
#include "interaction/ActiveBtn.h"
#include "interaction/AnimationEvent.h"
#include "interaction/ItemLoadingStation.h"
#include "interaction/OnActice.h"
#include "interaction/SetFalseGameObject.h"
#include "interaction/SetFalseMe.h"
#include "interaction/SetMyAnim.h"
#include "interaction/destroyMeAfter.h"

#include "InteractionWorld.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"

#include <gmock/gmock.h>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;

using Lifetimes = InteractionWorld;

// The level manager must run before AnimationOver, whose report completes the level. SetMeFalse
// comes last because it switches off the object that carries the component.
TEST_F(Lifetimes, ClipEventsReportChangeTheGameSpeedAndSwitchTheirObjectOff) {
    levelManager();
    GameObject* clip = engine.CreateGameObject("Clip");
    auto* events = clip->AddComponent<AnimationEvent>();

    events->SlowMotion();
    EXPECT_EQ(engine.clock().timeScale(), 0.5f);
    events->NormalTime();
    EXPECT_EQ(engine.clock().timeScale(), 1.0f);
    events->SendToParent();
    // No component here handles StartPlacing, so the engine's complaint about a missing receiver
    // is the proof that the message was sent.
    EXPECT_TRUE(log.contains("SendMessage StartPlacing has no receiver!"));
    events->AnimationOver();
    EXPECT_TRUE(log.contains("Level Complete"));
    events->SetMeFalse();
    EXPECT_FALSE(clip->activeSelf());
}

// levelManager() is not called here, so the report has nowhere to go and a log line naming the
// object takes its place.
TEST_F(Lifetimes, AClipEndingWithoutALevelManagerSaysSo) {
    engine.CreateGameObject("Clip")->AddComponent<AnimationEvent>()->AnimationOver();
    EXPECT_TRUE(log.contains("AnimationEvent on 'Clip': no level manager is running, report dropped"));
}

// The delay counts from the first enable, and enabling the object again does not start another
// one.
TEST_F(Lifetimes, SetFalseMeHidesItsObjectOnceInItsLife) {
    GameObject* blink = engine.CreateGameObject("Blink");
    blink->SetActive(false);
    blink->AddComponent<SetFalseMe>()->time = 1;
    blink->SetActive(true);
    // At 50 frames a second this is 49 frames and the next run adds two, so the checks sit on
    // either side of the 1 s mark.
    engine.runSeconds(0.98);
    EXPECT_TRUE(blink->activeSelf());
    engine.runSeconds(0.04);
    EXPECT_FALSE(blink->activeSelf());
    blink->SetActive(true);
    // Three times the delay passes after the object is switched back on, long enough for a second
    // hiding to show if one were scheduled.
    engine.runSeconds(3);
    EXPECT_TRUE(blink->activeSelf());
}

// Switching the object off does not cancel a removal already scheduled, so a quick off and on
// cannot prolong its life.
TEST_F(Lifetimes, EveryEnableSchedulesTheRemovalAndTheFirstDueTakesTheObject) {
    GameObject* spark = engine.CreateGameObject("Spark");
    spark->SetActive(false);
    spark->AddComponent<destroyMeAfter>()->time = 1;
    spark->SetActive(true);
    // The Ref reads null once the object is destroyed, which lets the checks below ask about it
    // without touching a dead pointer.
    Ref<GameObject> kept = spark;
    engine.runSeconds(0.5);
    spark->SetActive(false);
    spark->SetActive(true); // a second removal, due at 1.5 s
    // The total is now 0.98 s, just short of the first removal; the next 0.04 s carries it to 1.02
    // s, still well before the second.
    engine.runSeconds(0.48);
    EXPECT_NE(kept.get(), nullptr);
    engine.runSeconds(0.04);
    EXPECT_EQ(kept.get(), nullptr) << "the first schedule, due at 1 s, wins";
}

// The button and both helpers share one object, so disabling the hide helper can reach the button
// beside it.
TEST_F(Lifetimes, ButtonHelpersShowAndHideTheirTargetsAndSayWhenOneIsMissing) {
    GameObject* cement = engine.CreateGameObject("CementBtn");
    cement->SetActive(false);
    GameObject* panel = engine.CreateGameObject("Panel");
    GameObject* close = engine.CreateGameObject("Close");
    auto* button = close->AddComponent<Button>();
    auto* hide = close->AddComponent<SetFalseGameObject>();
    auto* show = close->AddComponent<ActiveBtn>();
    show->CementBtn = cement;
    hide->x = panel;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // The two targets start in opposite states, cement off and panel on, so both calls have a
    // visible effect.
    show->OnCementBtn();
    hide->SetFalse();
    EXPECT_TRUE(cement->activeSelf());
    EXPECT_FALSE(panel->activeSelf());

    hide->setEnabled(false);
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 0) << "disabling the helper clears the listeners code added";

    // Clearing the targets after a successful call shows that they are looked up at the time of
    // the call: both helpers now log a line naming the unset field.
    show->CementBtn = nullptr;
    hide->x = nullptr;
    show->OnCementBtn();
    hide->SetFalse();
    EXPECT_TRUE(log.contains("ActiveBtn on 'Close': CementBtn is not set"));
    EXPECT_TRUE(log.contains("SetFalseGameObject on 'Close': x is not set"));
}

/// Stands in for the item-loading station: it writes what it is asked.
class LoadingStandIn final : public Behaviour, public ItemLoadingStation {
    FURROW_CLASS(LoadingStandIn, Behaviour)
    std::vector<std::string> asked;
    // Both overrides write to the same list, so the order of the two requests can be checked as
    // well as their number.
    void setActiveTouch(bool active) override { asked.push_back(active ? "touch on" : "touch off"); }
    void InatializeDragObjs() override { asked.emplace_back("InatializeDragObjs"); }
};
FURROW_REGISTER(LoadingStandIn)

TEST_F(Lifetimes, SwitchedOnItOpensTheLoadingStationForTouchesThenSetsUpItsItems) {
    GameObject* station = engine.CreateGameObject("Loading");
    auto* standIn = station->AddComponent<LoadingStandIn>();
    GameObject* opener = engine.CreateGameObject("Opener");
    opener->SetActive(false);
    opener->AddComponent<OnActice>()->oBjToCall = station;
    opener->SetActive(true);
    // Going off and on again yields a second pair of requests, so the opener acts on each enable
    // and not once in its life.
    opener->SetActive(false);
    opener->SetActive(true);
    EXPECT_THAT(standIn->asked,
                ElementsAre("touch on", "InatializeDragObjs", "touch on", "InatializeDragObjs"));

    // The target is set this time, but Opener carries the calling component and no station. The
    // log line therefore names the target as well as the caller.
    GameObject* wrong = engine.CreateGameObject("Wrong");
    wrong->SetActive(false);
    wrong->AddComponent<OnActice>()->oBjToCall = opener;
    wrong->SetActive(true);
    EXPECT_TRUE(log.contains("OnActice on 'Wrong': oBjToCall 'Opener' carries no item-loading station"));
}

TEST_F(Lifetimes, SetMySpeedStartsTheAnimatorsSpeedParameter) {
    GameObject* dancer = engine.CreateGameObject("Dancer");
    auto* animator = dancer->AddComponent<Animator>();
    auto* speed = dancer->AddComponent<SetMyAnim>();
    // animString selects the Animator's float parameter, and SetMySpeed writes 1 to it.
    speed->animString = "Speed";
    speed->SetMySpeed();
    EXPECT_EQ(animator->GetFloat("Speed"), 1.0f);

    GameObject* statue = engine.CreateGameObject("Statue");
    // The missing Animator is reported before the parameter name matters, as animString is left
    // unset here.
    statue->AddComponent<SetMyAnim>()->SetMySpeed();
    EXPECT_TRUE(log.contains("SetMyAnim on 'Statue': no Animator on its object"));
}

} // namespace
} // namespace furrow::testing
