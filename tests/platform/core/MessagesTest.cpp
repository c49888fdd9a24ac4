/*
 * Sends messages by method name along a chain of three nested objects, and runs stored call lists,
 * checking what arrives and what is logged. A test adds receivers to the chain, sends, then reads
 * the values they recorded, the journal or the log. The two paths treat inactive targets
 * differently: SendMessage passes them by, while an EventList still calls them. A failed send
 * shows as a false result, with an error in the log unless the sender opted out.
 */
#include "support/Journal.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

/// Deactivates its parent when called by name.
class Hider : public Behaviour {
    FURROW_CLASS(Hider, Behaviour)
    void Hide() { gameObject().parent()->SetActive(false); }
    // SendMessageUpwards finds methods by their declared names, so Hide has to be listed here to
    // be called.
    static void declare(ClassBuilder<Hider>& c) { c.methods<&Hider::Hide>(); }
};
FURROW_REGISTER(Hider)

class Messages : public ::testing::Test, public JournalFixture {
protected:
    // Members are initialised from top to bottom, so each parent has to stand above its child.
    GameObject* root = engine.CreateGameObject("root");
    GameObject* middle = engine.CreateGameObject("middle", &root->transform());
    GameObject* leaf = engine.CreateGameObject("leaf", &middle->transform());
};

TEST_F(Messages, SendReachesEveryComponentWithTheMethod) {
    auto* first = leaf->AddComponent<Receiver>();
    auto* second = leaf->AddComponent<Receiver>();
    leaf->AddComponent<Probe>();
    EXPECT_TRUE(leaf->SendMessage("Ping"));
    EXPECT_EQ(first->count, 1);
    EXPECT_EQ(second->count, 1);
}

TEST_F(Messages, UpwardsReachesTheObjectAndEachAncestor) {
    auto* atRoot = root->AddComponent<Receiver>();
    auto* atLeaf = leaf->AddComponent<Receiver>();
    leaf->SendMessageUpwards("TakeObject", MessageArg::of(leaf));
    EXPECT_EQ(atRoot->lastObject, leaf);
    EXPECT_EQ(atLeaf->lastObject, leaf);
}

TEST_F(Messages, ArgumentsOfEveryKindArrive) {
    auto* receiver = leaf->AddComponent<Receiver>();
    leaf->SendMessage("TakeInt", MessageArg::of(7));
    leaf->SendMessage("TakeFloat", MessageArg::of(2.5f));
    leaf->SendMessage("TakeText", MessageArg::of("hello"));
    // A component argument reaches a method that takes its object.
    leaf->SendMessage("TakeObject", MessageArg::of(static_cast<Object*>(receiver)));
    EXPECT_EQ(receiver->lastInt, 7);
    EXPECT_FLOAT_EQ(receiver->lastFloat, 2.5f);
    EXPECT_EQ(receiver->lastText, "hello");
    EXPECT_EQ(receiver->lastObject, leaf);
}

TEST_F(Messages, AnArgumentAlsoReachesAMethodWithoutParameters) {
    auto* receiver = leaf->AddComponent<Receiver>();
    EXPECT_TRUE(leaf->SendMessage("Ping", MessageArg::of(leaf)));
    EXPECT_EQ(receiver->count, 1);
}

TEST_F(Messages, MissingReceiverLogsOneErrorUnlessNotRequired) {
    leaf->AddComponent<Receiver>();
    EXPECT_FALSE(leaf->SendMessageUpwards("OnHook"));
    // The walk passes leaf, middle and root without a match, yet the whole send logs one error,
    // not one per object.
    EXPECT_EQ(log.count("SendMessage OnHook has no receiver!"), 1u);
    EXPECT_FALSE(leaf->SendMessage("OnHook", {}, SendOptions::DontRequireReceiver));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(Messages, WrongArgumentKindIsAnErrorNotACall) {
    auto* receiver = leaf->AddComponent<Receiver>();
    EXPECT_FALSE(leaf->SendMessage("TakeInt", MessageArg::of("seven")));
    // The string is not converted: the call is dropped and lastInt keeps its 0.
    EXPECT_EQ(receiver->lastInt, 0);
    EXPECT_TRUE(log.contains("Receiver.TakeInt cannot take a string argument"));
}

TEST_F(Messages, InactiveObjectsGetNoMessages) {
    auto* receiver = leaf->AddComponent<Receiver>();
    // The flag of leaf itself is untouched; it is inactive because its parent is.
    middle->SetActive(false);
    EXPECT_FALSE(leaf->SendMessage("Ping", {}, SendOptions::DontRequireReceiver));
    EXPECT_EQ(receiver->count, 0);
}

TEST_F(Messages, RoutineMethodCalledByNameIsStartedOnTheReceiver) {
    leaf->AddComponent<Receiver>();
    leaf->SendMessage("Countdown");
    EXPECT_EQ(journal(), std::vector<std::string>{"countdown.begin"});
    engine.runSeconds(1.1);
    EXPECT_EQ(journal().back(), "countdown.end");
}

TEST_F(Messages, DeactivationDuringAnUpwardsWalkDoesNotBreakTheWalk) {
    auto* atRoot = root->AddComponent<Receiver>();
    leaf->AddComponent<Hider>();
    // The walk reaches root although middle (and with it leaf) went inactive on the way.
    leaf->SendMessageUpwards("Hide");
    EXPECT_FALSE(middle->activeInHierarchy());
    // Hide switched off middle, not root, so a direct Ping still arrives here.
    root->SendMessage("Ping");
    EXPECT_EQ(atRoot->count, 1);
}

TEST_F(Messages, EventListCallsInOrderAndReachesInactiveTargets) {
    auto* receiver = leaf->AddComponent<Receiver>();
    middle->SetActive(false);
    EventList list;
    // TakeInt runs while leaf is still inactive through middle. The second call switches middle on
    // again, so Ping finds leaf active.
    list.calls.push_back({Ref<Object>(leaf), "Receiver", "TakeInt", StoredArg(3)});
    list.calls.push_back({Ref<Object>(middle), "GameObject", "SetActive", StoredArg(true)});
    list.calls.push_back({Ref<Object>(leaf), "Receiver", "Ping", StoredArg()});
    int listened = 0;
    const auto id = list.AddListener([&] { ++listened; });
    list.Invoke();
    EXPECT_EQ(receiver->lastInt, 3);
    EXPECT_TRUE(middle->activeInHierarchy());
    EXPECT_EQ(receiver->count, 1);
    EXPECT_EQ(listened, 1);
    list.RemoveListener(id);
    // The stored calls run a second time, but the removed listener stays at 1.
    list.Invoke();
    EXPECT_EQ(listened, 1);
}

TEST_F(Messages, EventListWithAMissingMethodLogsAndGoesOn) {
    auto* receiver = leaf->AddComponent<Receiver>();
    EventList list;
    list.calls.push_back({Ref<Object>(leaf), "Receiver", "NoSuchMethod", StoredArg()});
    list.calls.push_back({Ref<Object>(leaf), "Receiver", "Ping", StoredArg()});
    list.Invoke();
    EXPECT_TRUE(log.contains("Receiver has no method NoSuchMethod"));
    EXPECT_EQ(receiver->count, 1);
}

} // namespace
} // namespace furrow::testing
