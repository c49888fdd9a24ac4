// The animation code table shared by every character, and what a bystander writes when enabled.

#include "ambient/CitizenAnimControl.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <utility>

namespace furrow {
namespace {

using State = CitizenAnimControl::myEnum;

// Codes match a plain count up to 22, then skip 23, so driving writes 24 and the last row,
// pointing, writes 32. Anyone adding an animation has to keep the existing codes, since they are
// what the animator parameter receives.
TEST(CitizenAnimCode, EveryAnimationWritesItsCodeAndCode23IsNeverWritten) {
    // (animation, code written into "CitizenAnim")
    const std::pair<State, int> table[] = {
        {State::idle, 0},
        {State::fall, 1},
        {State::wave, 2},
        {State::sitting, 3},
        {State::death, 4},
        {State::runningJump, 5},
        {State::standingJump, 6},
        {State::walking, 7},
        {State::idleCheckTime, 8},
        {State::idleLeaningWall, 9},
        {State::idleSmoking, 10},
        {State::idleSexyDance, 11},
        {State::idleWipeMouth, 12},
        {State::running, 13},
        {State::handWaving, 14},
        {State::Injured, 15},
        {State::climbing_Ladder, 16},
        {State::typing, 17},
        {State::talking, 18},
        {State::walkTalkingPhone, 19},
        {State::chairSitting, 20},
        {State::fightingIdle, 21},
        {State::handshake, 22},
        {State::driving, 24},
        {State::handsForward, 25},
        {State::sittingTalk, 26},
        {State::buttonPress, 27},
        {State::digging, 28},
        {State::handRaising, 29},
        {State::sittingCheering, 30},
        {State::peging, 31},
        {State::pointing, 32},
    };
    // The loop visits only rows of the table, so without this size check a newly added animation
    // would go untested.
    ASSERT_EQ(std::size(table), enumEntries(State{}).size()) << "every animation is in the table";
    for (const auto& [state, code] : table) {
        const std::optional<int> written = citizenAnimCode(state);
        // The assertion has to stop the test before the optional is dereferenced below.
        ASSERT_TRUE(written.has_value()) << static_cast<int>(state);
        EXPECT_EQ(*written, code) << enumEntries(State{})[static_cast<std::size_t>(state)].name;
    }
    // The 32 animations take the values 0 to 31, so -1 and 32 lie just outside. As a code 32 is
    // valid, but as an animation it is not, and the function returns no code instead of a default.
    EXPECT_FALSE(citizenAnimCode(static_cast<State>(-1)).has_value());
    EXPECT_FALSE(citizenAnimCode(static_cast<State>(32)).has_value());
}

class CitizenAnimControlTest : public ::testing::Test {
protected:
    CitizenAnimControlTest() { engine.logger().addSink(&log); }
    // The sink leaves the logger while both are alive; log is destroyed before engine.
    ~CitizenAnimControlTest() override { engine.logger().removeSink(&log); }

    /// A character whose control is configured by `setup` before it wakes.
    template <class Setup>
    CitizenAnimControl* citizen(Setup setup) {
        GameObject* object = engine.CreateGameObject("Citizen");
        // Kept inactive until setup has run, because the control reads its settings and writes to
        // the animator when it is enabled.
        object->SetActive(false);
        // Points at the animator of the character made last and is set before setup runs, so a
        // setup function may already use it.
        animator = object->AddComponent<Animator>();
        CitizenAnimControl* control = object->AddComponent<CitizenAnimControl>();
        setup(*control);
        object->SetActive(true);
        return control;
    }

    Engine engine;
    CaptureSink log;
    // Not owned here: the component belongs to the character's object in the engine.
    Animator* animator = nullptr;
};

// Looping is on in this test, which selects CullCompletely; the next test leaves it off and gets
// AlwaysAnimate.
TEST_F(CitizenAnimControlTest, WhenEnabledItSetsSpeedCullingAndTheCodeOfItsAnimation) {
    CitizenAnimControl* control = citizen([](CitizenAnimControl& c) {
        c.animationState = State::idleCheckTime;
        c.speed = 1.5f;
        c.loop = true;
    });
    EXPECT_EQ(control->myAnim.get(), animator);
    EXPECT_EQ(animator->GetInteger("CitizenAnim"), 8);
    // 1.5 has an exact binary form and is only passed on, so comparing floats for equality works.
    EXPECT_EQ(animator->speed, 1.5f);
    EXPECT_EQ(animator->cullingMode, AnimatorCullingMode::CullCompletely);

    control->SetIdle();
    // SetIdle replaces the code written on enabling, 8 for idleCheckTime, with 0.
    EXPECT_EQ(animator->GetInteger("CitizenAnim"), 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CitizenAnimControlTest, WritesIntoTheParameterItNamesAndNothingForAnUnknownAnimation) {
    citizen([](CitizenAnimControl& c) {
        c.animParameter = "Pose";
        c.animationState = State::walking;
    });
    EXPECT_EQ(animator->GetInteger("Pose"), 7);
    EXPECT_EQ(animator->cullingMode, AnimatorCullingMode::AlwaysAnimate) << "loop off: always animates";

    citizen([this](CitizenAnimControl& c) {
        c.animationState = static_cast<State>(40);
        // Writes a value other than 0 beforehand. If the control fell back to idle for the unknown
        // animation 40, the 5 would be overwritten.
        animator->SetInteger("CitizenAnim", 5);
    });
    EXPECT_EQ(animator->GetInteger("CitizenAnim"), 5) << "nothing written";
}

TEST_F(CitizenAnimControlTest, WithoutAnAnimatorItReportsOnceAndSetIdleToo) {
    GameObject* object = engine.CreateGameObject("Statue");
    // The object is already active, so the control is enabled while being added and its first
    // report is in the log before SetIdle is called.
    CitizenAnimControl* control = object->AddComponent<CitizenAnimControl>();
    EXPECT_EQ(log.lines().size(), 1u);
    control->SetIdle();
    // One report from enabling plus one from SetIdle makes two, and neither call may dereference
    // the absent animator.
    EXPECT_EQ(log.lines().size(), 2u);
}

} // namespace
} // namespace furrow
