/*
 * Checks a relay that turns contacts on a child object into named messages for its parent. Trigger
 * and particle contacts pass through a tag filter, and a recorder on the parent notes each message
 * with the name of the object it carries. Calling take() hands over what was noted and empties it,
 * so each phase can be judged alone. One table covers the tags, a second covers blank message
 * names, and the last tests use particle jets.
 */
#include "interaction/SendMsgToParent.h"

#include "InteractionWorld.h"

#include "platform/physics/ParticleSystem.h"

#include <gmock/gmock.h>

namespace furrow::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Has to match the logged line letter for letter, spelling included, because the tests search for
// this text.
constexpr std::string_view kUnnamed = "Function name is not assign in onspector";

/// A station (the task component) with the relay as its child; the relay names every message.
struct SendMsgToParentTest : InteractionWorld {
    GameObject* station = engine.CreateGameObject("Station");
    GameObject* relayObject = zone("Relay", station);
    SendMsgToParent* relay = relayObject->AddComponent<SendMsgToParent>();

    SendMsgToParentTest() {
        station->AddComponent<TaskRecorder>();
        // Four different names let a recorded line tell which contact sent it.
        relay->parentFnOnTriggerEnter = "Entered";
        relay->prntFnOnTrgStay = "Stayed";
        relay->parentFnOnTriggerExit = "Left";
        relay->parentFnOnParticleCol = "Sprayed";
    }
};

// One tag with the messages expected in each phase; an empty list means silence.
// toucherStaysActive is false where the relay switches the toucher off on entering, which ends the
// test after the first phase.
struct TagCase {
    std::string_view tag;
    std::vector<std::string> onEnter;
    std::vector<std::string> onStay; // one step inside after entering
    std::vector<std::string> onExit;
    bool toucherStaysActive = true;
};

// GoogleTest finds this by argument-dependent lookup and prints the tag in place of a byte dump.
void PrintTo(const TagCase& c, std::ostream* os) {
    *os << c.tag;
}

class SendMsgToParentTagTest : public SendMsgToParentTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(SendMsgToParentTagTest, SendsWhatTheTouchersTagCallsFor) {
    const TagCase& c = GetParam();
    GameObject* crate = toucher("Crate", c.tag);

    engine.runFrame();
    EXPECT_THAT(take(), ElementsAreArray(c.onEnter)) << "enter";
    EXPECT_EQ(crate->activeSelf(), c.toucherStaysActive);
    if (!c.toucherStaysActive) {
        return; // a switched-off toucher leaves at once; its exit is the engine's business
    }
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAreArray(c.onStay)) << "stay";
    takeAway(crate);
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAreArray(c.onExit)) << "exit";
    EXPECT_FALSE(log.contains(kUnnamed));
}

using V = std::vector<std::string>;

// The tags fall into groups: those sent on enter, Snow on stay and exit, Gravel and RouletteNum on
// stay alone, XYZ on exit alone, and three that send nothing. The tag also becomes the test's
// name, so a new row needs one that is unique and made of characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(EveryRelayedTag, SendMsgToParentTagTest,
                         ::testing::Values(TagCase{"PickMe", V{"Entered Crate"}, V{}, V{}},
                                           // The placement target hears nothing itself: the relay sends
                                           // itself, then switches the target off.
                                           TagCase{"PlaceHere", V{"Entered Relay"}, V{}, V{}, false},
                                           TagCase{"ABC", V{"Entered Crate"}, V{}, V{}},
                                           TagCase{"Parking", V{"Entered Crate"}, V{}, V{}, false},
                                           TagCase{"Orange", V{"Entered Crate"}, V{}, V{}},
                                           TagCase{"OrangeJuice", V{"Entered Crate"}, V{}, V{}},
                                           TagCase{"Loader", V{"Entered Crate"}, V{}, V{}},
                                           TagCase{"TreeHighligh", V{"Entered Crate"}, V{}, V{}},
                                           TagCase{"LightString", V{"Entered Crate"}, V{}, V{}},
                                           TagCase{"LightPoles", V{"Entered Crate"}, V{}, V{}},
                                           // Only its own step matches the floor: one message, not two.
                                           TagCase{"Floor", V{"Entered Crate"}, V{}, V{}},
                                           TagCase{"Snow", V{}, V{"Stayed Crate"}, V{"Left Crate"}},
                                           TagCase{"Gravel", V{}, V{"Stayed Crate"}, V{}},
                                           TagCase{"RouletteNum", V{}, V{"Stayed Crate"}, V{}},
                                           TagCase{"XYZ", V{}, V{}, V{"Left Crate"}},
                                           // Particles only: a fire walking through the volume sends nothing.
                                           TagCase{"Fire", V{}, V{}, V{}}, TagCase{"Player", V{}, V{}, V{}},
                                           TagCase{"Untagged", V{}, V{}, V{}}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(SendMsgToParentTest, StaysAreSentOnEveryStepInside) {
    toucher("Ice", "Snow");
    // The first step is the enter, which sends nothing for Snow; the three that follow are stays,
    // one message each.
    engine.runFrames(4);
    EXPECT_THAT(take(), ElementsAreArray(V{"Stayed Ice", "Stayed Ice", "Stayed Ice"}));
}

struct UnnamedCase {
    std::string_view name;
    // A pointer to member, so one test body can blank a different name in each case.
    std::string SendMsgToParent::*message;
    std::size_t linesAfterFourSteps; // enter, two stays, exit
};

void PrintTo(const UnnamedCase& c, std::ostream* os) {
    *os << c.name;
}

class SendMsgToParentUnnamedTest : public SendMsgToParentTest,
                                   public ::testing::WithParamInterface<UnnamedCase> {};

TEST_P(SendMsgToParentUnnamedTest, LogsTheDesignersLineForThatContactEvenWithoutAMatchingTag) {
    // The four steps are enter, stay, stay and exit, so a blank stay name is logged twice and the
    // others once. The stone's tag matches nothing, which shows that the line does not depend on
    // the tag.
    relay->*GetParam().message = "";
    GameObject* stone = toucher("Stone", "Untagged");
    engine.runFrames(3);
    takeAway(stone);
    engine.runFrame();
    EXPECT_EQ(log.count(kUnnamed), GetParam().linesAfterFourSteps);
    EXPECT_THAT(take(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EachContact, SendMsgToParentUnnamedTest,
                         ::testing::Values(UnnamedCase{"enter", &SendMsgToParent::parentFnOnTriggerEnter, 1},
                                           UnnamedCase{"stay", &SendMsgToParent::prntFnOnTrgStay, 2},
                                           UnnamedCase{"exit", &SendMsgToParent::parentFnOnTriggerExit, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

/// A jet along +Z from `emitter`, 5 units long.
ParticleSystem* jetOn(GameObject* emitter) {
    auto* jet = emitter->AddComponent<ParticleSystem>();
    jet->jet = true;
    jet->jetLength = 5;
    jet->Play();
    return jet;
}

TEST_F(SendMsgToParentTest, AnEmittingRelaySendsTheFireItHitsOnEveryStep) {
    // With the relay's own box off, trigger contacts cannot mix in, and what is recorded comes
    // from the jet. The fire at z 3 lies within its 5 units, with the wood in front of it at 1.5.
    relayObject->GetComponent<BoxCollider>()->setEnabled(false);
    jetOn(relayObject);
    GameObject* fire = toucher("Blaze", "Fire", {0, 0, 3});
    GameObject* wood = toucher("Wood", "Untagged", {0, 0, 1.5f});
    wood->GetComponent<BoxCollider>()->isTrigger = true; // the jet passes through triggers

    engine.runFrames(3);
    EXPECT_THAT(take(), ElementsAreArray(V{"Sprayed Blaze", "Sprayed Blaze", "Sprayed Blaze"}));
    // The tag counts at each hit, so the same object stops being sent once it is retagged.
    fire->setTag("Untagged");
    engine.runFrame();
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(SendMsgToParentTest, AHitRelaySendsTheFireThatEmits) {
    GameObject* flame = engine.CreateGameObject("Flame");
    flame->setTag("Fire");
    // The jet starts at z -3 and reaches z 2, through the relay at the origin. The message carries
    // the emitter, not the relay that was hit.
    flame->transform().setPosition({0, 0, -3});
    jetOn(flame);
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAreArray(V{"Sprayed Flame"}));
}

} // namespace
} // namespace furrow::testing
