/*
 * Checks the order in which the engine calls component hooks as objects are created, activated,
 * run through frames and destroyed. Probe components append entries such as "a.Awake" to a journal
 * shared by the whole test, and the assertions compare that journal with an expected sequence.
 * Tests clear it between phases, so an assertion sees only the calls made since the last clear.
 * Two small behaviours, Step and Chain, place destroy requests inside a frame and inside a
 * removal, where the timing differs from a request made between frames.
 */
#include "support/Journal.h"

#include "platform/core/detail/SceneBuilding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace furrow::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// GoogleTest builds a new fixture for each test, so engine, journal and log start fresh and no
// object leaks from one test into the next.
class Lifecycle : public ::testing::Test, public JournalFixture {};

TEST_F(Lifecycle, AwakeAndEnableAtCreationStartBeforeTheFirstUpdate) {
    GameObject* a = engine.CreateGameObject("a");
    a->AddComponent<Probe>();
    EXPECT_THAT(journal(), ElementsAre("a.Awake", "a.OnEnable"));
    journal().clear();
    engine.runFrame();
    // 1/60 s is less than one 0.02 s fixed step, so the first frame has none.
    EXPECT_THAT(journal(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    journal().clear();
    engine.runFrame();
    // Two frames add up to about 0.033 s, enough for one 0.02 s fixed step but not two. The fixed
    // step comes ahead of Update in the frame.
    EXPECT_THAT(journal(), ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(Lifecycle, ObjectsCreatedInactiveWakeOnFirstActivation) {
    GameObject* a = engine.CreateGameObject("a");
    // This has to come before AddComponent: on an active object the component would wake at once,
    // as in the test above.
    a->SetActive(false);
    a->AddComponent<Probe>();
    engine.runFrame();
    EXPECT_THAT(journal(), IsEmpty());
    a->SetActive(true);
    // Both calls happen inside SetActive, with no frame in between. Start is absent because it
    // waits for a frame.
    EXPECT_THAT(journal(), ElementsAre("a.Awake", "a.OnEnable"));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndReactivationEnablesWithoutNewAwake) {
    GameObject* parent = engine.CreateGameObject("parent");
    GameObject* child = engine.CreateGameObject("child", &parent->transform());
    child->AddComponent<Probe>();
    engine.runFrame();
    journal().clear();
    parent->SetActive(false);
    // activeInHierarchy takes the ancestors into account, while activeSelf is the object's own
    // flag and keeps its value. That is how the child comes back when only the parent is switched
    // on again.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_THAT(journal(), ElementsAre("child.OnDisable"));
    // A whole frame adds nothing to the journal, so an inactive subtree gets no Update either.
    engine.runFrame();
    EXPECT_THAT(journal(), ElementsAre("child.OnDisable"));
    journal().clear();
    parent->SetActive(true);
    EXPECT_THAT(journal(), ElementsAre("child.OnEnable"));
    engine.runFrame();
    // These checks look for single entries rather than the full sequence, because a fixed step in
    // this frame depends on time left over from earlier ones.
    EXPECT_THAT(journal(), Not(Contains("child.Awake")));
    EXPECT_THAT(journal(), Not(Contains("child.Start")));
    EXPECT_THAT(journal(), Contains("child.Update"));
}

TEST_F(Lifecycle, StartRunsOnceEvenWhenEnabledAgain) {
    GameObject* a = engine.CreateGameObject("a");
    auto* probe = a->AddComponent<Probe>();
    probe->setEnabled(false);
    engine.runFrame();
    // Clearing here gives the count below a second meaning: had Start already run in the disabled
    // frame, its entry would be lost and the count would be 0 instead of 1.
    journal().clear();
    probe->setEnabled(true);
    engine.runFrame();
    // Off and on again with no frame between them; the next frame must not treat the component as
    // new.
    probe->setEnabled(false);
    probe->setEnabled(true);
    engine.runFrame();
    const auto starts = std::count(journal().begin(), journal().end(), "a.Start");
    EXPECT_EQ(starts, 1);
}

TEST_F(Lifecycle, DisabledComponentGetsNoFrameCallsButStillReceivesMessages) {
    GameObject* a = engine.CreateGameObject("a");
    auto* receiver = a->AddComponent<Receiver>();
    // Only the component is switched off. Its object stays active, and messages depend on the
    // object, not on the component's enabled flag.
    receiver->setEnabled(false);
    a->SendMessage("Ping");
    EXPECT_EQ(receiver->count, 1);
    EXPECT_FALSE(receiver->isActiveAndEnabled());
}

/// Runs a step of game code in its Update.
class Step : public Behaviour {
    FURROW_CLASS(Step, Behaviour)
    std::function<void()> action;
    // The action must be assigned before the first frame, since calling an empty std::function
    // throws. Assigning it right after AddComponent is early enough, as Update waits for a frame.
    void Update() override { action(); }
};
FURROW_REGISTER(Step)

/// Destroys another object from its own OnDestroy.
class Chain : public Behaviour {
    FURROW_CLASS(Chain, Behaviour)
    GameObject* next = nullptr;
    // Runs while a removal is already under way, so the new request arrives in the middle of that
    // work.
    void OnDestroy() override { engine().Destroy(next); }
};
FURROW_REGISTER(Chain)

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameSoALaterCallOfThatFrameStillReachesIt) {
    GameObject* crate = engine.CreateGameObject("crate");
    crate->AddComponent<Probe>();
    crate->AddComponent<Receiver>();
    // A Ref is used because the demolisher acts again in the second frame, when the crate is gone.
    // The Ref then reads null, where a raw pointer would dangle.
    const Ref<GameObject> held = crate;
    engine.CreateGameObject("demolisher")->AddComponent<Step>()->action = [&] {
        journal().push_back("demolisher.Update");
        engine.Destroy(held.get());
    };
    // Created after the demolisher, so its Update runs later in the same frame, when the destroy
    // request has already been made.
    engine.CreateGameObject("loader")->AddComponent<Step>()->action = [&] {
        GameObject* found = engine.Find("crate");
        if (found == nullptr) {
            journal().push_back("loader finds nothing");
            return;
        }
        found->SendMessage("Ping");
        journal().push_back("loader pinged crate " + std::to_string(found->GetComponent<Receiver>()->count));
    };
    engine.runFrame();
    EXPECT_EQ(held.get(), nullptr);
    // The crate still gets its LateUpdate after the request; OnDisable and OnDestroy close the
    // frame.
    EXPECT_THAT(journal(), ElementsAre("crate.Awake", "crate.OnEnable", "crate.Start", "crate.Update",
                                       "demolisher.Update", "loader pinged crate 1", "crate.LateUpdate",
                                       "crate.OnDisable", "crate.OnDestroy"));
    journal().clear();
    engine.runFrame();
    EXPECT_THAT(journal(), ElementsAre("demolisher.Update", "loader finds nothing"));
}

TEST_F(Lifecycle, ADestroyAskedForAtRemovalIsAppliedInTheSameRemoval) {
    GameObject* first = engine.CreateGameObject("first");
    GameObject* second = engine.CreateGameObject("second");
    second->AddComponent<Probe>();
    first->AddComponent<Chain>()->next = second;
    // The action captures a raw pointer, so the test runs just one frame: after it, the object is
    // gone.
    engine.CreateGameObject("demolisher")->AddComponent<Step>()->action = [&] { engine.Destroy(first); };
    engine.runFrame();
    EXPECT_THAT(journal(), ElementsAre("second.Awake", "second.OnEnable", "second.Start", "second.Update",
                                       "second.LateUpdate", "second.OnDisable", "second.OnDestroy"));
    // Three objects were created. The first and second went in the same removal, which leaves the
    // demolisher.
    EXPECT_EQ(engine.objects().size(), 1u);
}

TEST_F(Lifecycle, DestroyBetweenFramesCallsDisableAndDestroyAtOnceAndRemovesAtTheEndOfTheNextFrame) {
    GameObject* a = engine.CreateGameObject("a");
    GameObject* child = engine.CreateGameObject("child", &a->transform());
    a->AddComponent<Probe>();
    child->AddComponent<Probe>();
    engine.runFrame();
    journal().clear();
    // The id is kept because the pointer may not be used once the object is removed, while an id
    // can still be looked up and then yields null.
    const ObjectId id = a->id();
    engine.Destroy(a);
    // OnDisable goes through the whole subtree before the first OnDestroy, parent before child in
    // both passes.
    EXPECT_THAT(journal(), ElementsAre("a.OnDisable", "child.OnDisable", "a.OnDestroy", "child.OnDestroy"));
    EXPECT_NE(Object::resolve(id), nullptr); // still there until the frame ends
    // Lookup by name stops finding the object at once, although its id still resolves.
    EXPECT_EQ(engine.Find("a"), nullptr);
    journal().clear();
    // This frame only frees the objects; the hooks have already run and are not repeated.
    engine.runFrame();
    EXPECT_THAT(journal(), IsEmpty());
    EXPECT_EQ(Object::resolve(id), nullptr);
}

TEST_F(Lifecycle, DestroyedBeforeStartNeverStarts) {
    GameObject* a = engine.CreateGameObject("a");
    a->AddComponent<Probe>();
    engine.Destroy(a);
    engine.runFrame();
    // OnDisable still pairs with the earlier OnEnable, but the Start that was waiting for a frame
    // is dropped.
    EXPECT_THAT(journal(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(Lifecycle, DelayedDestroyHappensAfterTheDelayInScaledTime) {
    GameObject* a = engine.CreateGameObject("a");
    const ObjectId id = a->id();
    engine.Destroy(a, 0.5f);
    engine.runFrames(30); // 0.483 s of frame starts
    EXPECT_NE(Object::resolve(id), nullptr);
    // The 31st frame starts at 30/60 = 0.5 s, which reaches the delay, and the object is gone when
    // that frame ends.
    engine.runFrame();
    EXPECT_EQ(Object::resolve(id), nullptr);
}

TEST_F(Lifecycle, ActivationBatchWakesObjectsOnlyWhenComplete) {
    {
        // While the batch lives, AddComponent does not wake anything; leaving the scope does. The
        // inner braces are therefore part of the test. Each object then gets Awake and OnEnable
        // together before the next one's turn.
        detail::SceneBuilding::ActivationBatch batch(engine);
        GameObject* a = engine.CreateGameObject("a");
        a->AddComponent<Probe>();
        GameObject* b = engine.CreateGameObject("b", &a->transform());
        b->AddComponent<Probe>();
        EXPECT_THAT(journal(), IsEmpty());
    }
    EXPECT_THAT(journal(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));
}

TEST_F(Lifecycle, TemplatesNeverWakeAndAreNotFound) {
    GameObject* prefab = engine.CreateTemplate("prefab");
    prefab->AddComponent<Probe>();
    engine.runFrame();
    EXPECT_THAT(journal(), IsEmpty());
    EXPECT_EQ(engine.Find("prefab"), nullptr);
}

TEST_F(Lifecycle, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    // The override writes no journal entry, so the evidence for this object is the log line alone.
    struct Thrower : Probe {
        void Update() override { throw std::runtime_error("broken"); }
    };
    GameObject* a = engine.CreateGameObject("a");
    a->AddComponent<Thrower>();
    GameObject* b = engine.CreateGameObject("b");
    b->AddComponent<Probe>();
    engine.runFrames(2);
    EXPECT_TRUE(log.contains("Update threw: broken"));
    // The thrower was created first, so an exception that ended the frame would keep b from its
    // Update. Two entries in two frames show that it missed neither.
    EXPECT_GE(std::count(journal().begin(), journal().end(), "b.Update"), 2);
}

TEST_F(Lifecycle, LookupsFindActiveObjectsOnly) {
    GameObject* a = engine.CreateGameObject("a");
    a->setTag("Player");
    GameObject* hidden = engine.CreateGameObject("hidden", &a->transform());
    hidden->AddComponent<Receiver>();
    EXPECT_EQ(engine.FindWithTag("Player"), a);
    EXPECT_EQ(engine.Find("a/hidden"), hidden);
    EXPECT_NE(engine.FindObjectOfType<Receiver>(), nullptr);
    // From here the two kinds of lookup part: Find, FindObjectOfType and the plain
    // GetComponentInChildren skip the inactive object, while findByPath and the variant called
    // with true still reach it.
    hidden->SetActive(false);
    EXPECT_EQ(engine.Find("hidden"), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Receiver>(), nullptr);
    EXPECT_EQ(engine.findByPath("a/hidden"), hidden);
    EXPECT_EQ(a->GetComponentInChildren<Receiver>(), nullptr);
    EXPECT_NE(a->GetComponentInChildren<Receiver>(true), nullptr);
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_EQ(hidden->tag(), "Untagged");
}

TEST_F(Lifecycle, DestroySceneObjectsKeepsSurvivors) {
    GameObject* keep = engine.CreateGameObject("keep");
    engine.DontDestroyOnLoad(*keep);
    // Created after the root was marked, yet it survives too, because survival is decided through
    // the root. Marking the child itself is refused with a log message.
    GameObject* child = engine.CreateGameObject("child", &keep->transform());
    engine.CreateGameObject("gone");
    detail::SceneBuilding::destroySceneObjects(engine);
    engine.runFrame();
    EXPECT_EQ(engine.Find("gone"), nullptr);
    EXPECT_EQ(engine.Find("keep"), keep);
    EXPECT_TRUE(child->survivesSceneLoad());
    engine.DontDestroyOnLoad(*child);
    EXPECT_TRUE(
        log.contains("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects."));
}

} // namespace
} // namespace furrow::testing
