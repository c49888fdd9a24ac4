/*
 * Checks when animation events reach a component, and how an Animator handles Play, parameters,
 * bad input and a stopped clock. A fixture puts a recording component and, on request, an Animator
 * on the same actor; the animator calls the recorder's methods by name, and the recorder notes the
 * engine frame of each call. Tests fill the controller with states, run a fixed number of frames
 * and compare the recorded frames with hand-computed ones. Those numbers depend on 60 frames a
 * second and on every frame run before, so adding or removing a runFrame shifts later
 * expectations.
 */
#include "platform/anim/Animator.h"
#include "platform/core/Declare.h"
#include "support/Journal.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace furrow::testing {
namespace {

/// Takes animation events and notes the frame each one arrived in.
class Choreography : public Behaviour {
    FURROW_CLASS(Choreography, Behaviour)
    std::vector<std::pair<std::string, std::int64_t>> calls;
    int lastInt = 0;
    std::string lastText;
    // Left empty, OnHit merely records the call. When set, OnHit also restarts "Run" on this
    // animator from inside the event.
    Ref<Animator> replayOnHit;

    // The call is noted before the replay, so the record is complete even though Play changes the
    // state while its events are being delivered.
    void OnHit() {
        note("OnHit");
        if (Animator* animator = replayOnHit.get()) {
            animator->Play("Run");
        }
    }
    void OnStep() { note("OnStep"); }
    void Count(int value) {
        lastInt = value;
        note("Count");
    }
    void Say(const std::string& text) {
        lastText = text;
        note("Say");
    }
    // Stores the engine's absolute frame count, which keeps rising across the cases of a table
    // test.
    void note(const std::string& what) { calls.emplace_back(what, engine().clock().frameCount()); }

    // Returns the frames in order of arrival and keeps repeats, so two calls in one frame show up
    // as two equal entries.
    [[nodiscard]] std::vector<std::int64_t> framesOf(const std::string& what) const {
        std::vector<std::int64_t> frames;
        for (const auto& [name, frame] : calls) {
            if (name == what) {
                frames.push_back(frame);
            }
        }
        return frames;
    }
    // Lists the methods that the tests' events call by name. A new event handler has to be added
    // here as well as to the class.
    static void declare(ClassBuilder<Choreography>& c) {
        c.methods<&Choreography::OnHit, &Choreography::OnStep, &Choreography::Count, &Choreography::Say>();
    }
};
FURROW_REGISTER(Choreography)

class AnimatorTest : public ::testing::Test, public EngineFixture {
protected:
    std::unique_ptr<AnimatorController> controller = std::make_unique<AnimatorController>();
    GameObject* actor = engine.CreateGameObject("actor");
    // Sits on the same object as the animator, which is where the events are delivered.
    Choreography* choreography = actor->AddComponent<Choreography>();

    AnimatorTest() { controller->setName("Worker"); }

    AnimatorState& addState(std::string name, float length, bool loop, std::vector<AnimEvent> events = {}) {
        AnimatorState state;
        state.name = std::move(name);
        state.length = length;
        state.loop = loop;
        state.events = std::move(events);
        controller->states.push_back(std::move(state));
        return controller->states.back();
    }
    // The int and string arguments keep their defaults; a test that needs one sets it on the
    // returned event.
    static AnimEvent event(float time, std::string function) {
        AnimEvent e;
        e.time = time;
        e.functionName = std::move(function);
        return e;
    }
    Animator* addAnimator() {
        auto* animator = actor->AddComponent<Animator>();
        animator->controller = controller.get();
        return animator;
    }
};

// At 60 frames a second the animator's step in frame n brings the state to n/60 s times the speed.
TEST_F(AnimatorTest, EventsFireInTheFrameTheirTimeIsPassed) {
    struct Case {
        const char* what;
        float length;
        bool loop;
        float speed;
        float eventTime;
        // Counted from the start of the case, with the first frame as 1. At speed 2 a frame
        // advances 1/30 s, so an event at 0.25 s falls at 7.5 frames and fires in frame 8; the
        // next pass reaches it at 22.5, so in 23.
        std::vector<std::int64_t> frames; // over 100 frames
    };
    const Case cases[] = {
        {"once, mid clip", 1.0f, false, 1, 0.5f, {30}},
        {"once, speed 2", 1.0f, false, 2, 0.5f, {15}},
        {"once, at the very end", 1.0f, false, 1, 1.0f, {60}},
        {"once, at 0 fires on entry", 1.0f, false, 1, 0.0f, {1}},
        {"looping, each pass", 0.5f, true, 1, 0.25f, {15, 45, 75}},
        {"looping at speed 2", 0.5f, true, 2, 0.25f, {8, 23, 38, 53, 68, 83, 98}},
        {"looping, at 0: entry and each restart", 0.5f, true, 1, 0.0f, {1, 30, 60, 90}},
        {"speed 0 holds still", 1.0f, false, 0, 0.5f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller->states.clear();
        choreography->calls.clear();
        addState("Run", c.length, c.loop, {event(c.eventTime, "OnStep")});
        Animator* animator = addAnimator();
        animator->speed = c.speed;
        // The frame count is not reset between cases, so the recorded frames are made relative to
        // this one before comparing.
        const std::int64_t before = engine.clock().frameCount();
        engine.runFrames(100);
        std::vector<std::int64_t> frames = choreography->framesOf("OnStep");
        for (std::int64_t& frame : frames) {
            frame -= before;
        }
        EXPECT_EQ(frames, c.frames);
        engine.Destroy(animator);
        engine.runFrame();
    }
}

TEST_F(AnimatorTest, PlayRestartsTheStateFromItsStart) {
    addState("Idle", 1.0f, true);
    // The event at 0 marks the entry and the one at 0.5 s marks progress. Entered in frame 11, Run
    // has made 30 steps by frame 40, which is when OnHit is due.
    addState("Run", 1.0f, false, {event(0, "OnStep"), event(0.5f, "OnHit")});
    Animator* animator = addAnimator();
    engine.runFrames(10);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->Play("Run"); // in frame 10's aftermath: entered by frame 11's step
    engine.runFrames(40);
    EXPECT_EQ(choreography->framesOf("OnStep"), std::vector<std::int64_t>{11});
    EXPECT_EQ(choreography->framesOf("OnHit"), std::vector<std::int64_t>{40});
    // Called after frame 50 with Run already playing, so it must restart the state rather than be
    // ignored: entry in frame 51, OnHit in frame 80.
    animator->Play("Run");
    engine.runFrames(40);
    EXPECT_EQ(choreography->framesOf("OnStep"), (std::vector<std::int64_t>{11, 51}));
    EXPECT_EQ(choreography->framesOf("OnHit"), (std::vector<std::int64_t>{40, 80}));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 40.0f / 60.0f);
    // The last argument is the starting point as a fraction of the state. From 0.75 the event at
    // 0.5 is already behind, and the remaining 0.25 s takes 15 of the 100 frames, after which the
    // time stays at 1.
    animator->Play("Run", -1, 0.75f);
    engine.runFrames(100);
    EXPECT_EQ(choreography->framesOf("OnHit").size(), 2u) << "starting past an event skips it";
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f) << "a state played once stops at its end";
}

TEST_F(AnimatorTest, AnEventThatReplaysTheStateEndsThatStepsEvents) {
    // A long step spans two passes; the event replays the state, so the second pass's event does
    // not fire in that step.
    addState("Run", 0.01f, true, {event(0.005f, "OnHit")});
    Animator* animator = addAnimator();
    choreography->replayOnHit = animator;
    // One frame is about 0.0167 s and the state lasts 0.01 s, so the event's times 0.005 and 0.015
    // both fall in this step. Without the replay, two calls would be recorded.
    engine.runFrame();
    EXPECT_EQ(choreography->framesOf("OnHit"), std::vector<std::int64_t>{1});
}

TEST_F(AnimatorTest, EventArgumentsFollowTheReceiversParameter) {
    // Count takes an int and Say a string, so each must be given the matching field of its event.
    // With their time at 0, the events are due in the very first frame.
    AnimEvent count = event(0, "Count");
    count.intParameter = 7;
    AnimEvent say = event(0, "Say");
    say.stringParameter = "hello";
    addState("Talk", 1.0f, false, {count, say, event(0, "Nobody")});
    addAnimator();
    engine.runFrame();
    EXPECT_EQ(choreography->lastInt, 7);
    EXPECT_EQ(choreography->lastText, "hello");
    EXPECT_TRUE(log.contains("Animation event 'Nobody' of state 'Talk' on 'actor' has no receiver"));
}

TEST_F(AnimatorTest, ParametersAreKeptWithOrWithoutAController) {
    // With no controller there are no transitions to consume the trigger, so it must survive the
    // frames that follow.
    auto* bare = engine.CreateGameObject("bare")->AddComponent<Animator>();
    bare->SetInteger("CitizenAnim", 7);
    bare->SetBool("Pick", true);
    bare->SetFloat("Speed_f", 0.5f);
    bare->SetTrigger("Play");
    engine.runFrames(3);
    EXPECT_EQ(bare->GetInteger("CitizenAnim"), 7);
    EXPECT_TRUE(bare->GetBool("Pick"));
    EXPECT_FLOAT_EQ(bare->GetFloat("Speed_f"), 0.5f);
    EXPECT_TRUE(bare->GetBool("Play")) << "a trigger stays set until reset";
    bare->ResetTrigger("Play");
    EXPECT_FALSE(bare->GetBool("Play"));
    // Reading an unknown name gives 0 and is not an error, as the empty log on the next line
    // confirms.
    EXPECT_EQ(bare->GetInteger("Unknown"), 0);
    EXPECT_TRUE(log.lines().empty());

    // A controller without states declares defaults; values set earlier stay.
    controller->parameters.push_back({"CitizenAnim", AnimatorParameterType::Int, 3});
    controller->parameters.push_back({"Kick", AnimatorParameterType::Bool, 1});
    bare->controller = controller.get();
    // The value 7 set earlier wins over the declared default 3, whereas Kick was not set before
    // and takes its default of 1, read as true.
    EXPECT_EQ(bare->GetInteger("CitizenAnim"), 7);
    EXPECT_TRUE(bare->GetBool("Kick"));
    engine.runFrames(2);
    EXPECT_EQ(bare->currentStateName(), "");
}

TEST_F(AnimatorTest, WrongParameterTypeIsOneErrorAndKeepsTheValue) {
    auto* animator = addAnimator();
    // The first setter fixes the parameter's type as Int. The later SetBool is refused and leaves
    // 18 in place, and GetFloat reports the mismatch and returns 0 instead of converting.
    animator->SetInteger("CitizenAnim", 18);
    animator->SetBool("CitizenAnim", true);
    EXPECT_EQ(animator->GetInteger("CitizenAnim"), 18);
    EXPECT_EQ(log.count("Animator on 'actor': parameter 'CitizenAnim' is of type Int, not Bool"), 1u);
    EXPECT_EQ(animator->GetFloat("CitizenAnim"), 0.0f);
    EXPECT_TRUE(log.contains("Animator on 'actor': parameter 'CitizenAnim' is of type Int, not Float"));
}

TEST_F(AnimatorTest, BadPlaysAndEventTimesAreReported) {
    addState("Run", 1.0f, false, {event(2.0f, "OnHit")});
    Animator* animator = addAnimator();
    animator->Play("Fly");
    EXPECT_TRUE(log.contains("Animator on 'actor': controller 'Worker' has no state 'Fly'"));
    // Checked before any frame has run, so the event's time must be examined when the controller
    // is first used, not when playback gets there.
    EXPECT_TRUE(log.contains(
        "Animation event 'OnHit' at 2 s lies outside state 'Run' (1 s) on 'actor'; it never fires"));
    // 2.5 s is past the event's 2 s, so silence here shows that the state's end at 1 s holds the
    // event back, not a run that was too short.
    engine.runFrames(150);
    EXPECT_TRUE(choreography->calls.empty());
    auto* bare = engine.CreateGameObject("bare")->AddComponent<Animator>();
    bare->Play("Run");
    EXPECT_TRUE(log.contains("Animator on 'bare' has no controller to play state 'Run'"));
}

TEST_F(AnimatorTest, CullingTimeScaleAndDisablingStopTheClock) {
    addState("Run", 1.0f, false, {event(0.5f, "OnHit")});
    Animator* animator = addAnimator();
    animator->cullingMode = AnimatorCullingMode::CullCompletely;
    animator->setVisible(false);
    // Under CullCompletely an invisible animator does not step, so these 60 frames add nothing to
    // the state's time although the engine's frame count moves on.
    engine.runFrames(60);
    EXPECT_TRUE(choreography->calls.empty());
    animator->cullingMode = AnimatorCullingMode::CullUpdateTransforms; // still steps the state
    engine.runFrames(10);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 10.0f / 60.0f);
    engine.clock().setTimeScale(0);
    // Neither these 10 frames at time scale 0 nor the 10 disabled ones below advance the state,
    // which stays at 10/60.
    engine.runFrames(10);
    animator->setEnabled(false);
    engine.clock().setTimeScale(1);
    engine.runFrames(10);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 10.0f / 60.0f);
    animator->setEnabled(true); // resumes where it stopped
    engine.runFrames(20);
    // The event needs 30 steps: 10 while culling only transforms and 20 after enabling. With 60 +
    // 10 + 10 idle frames in between, that is frame 110.
    EXPECT_EQ(choreography->framesOf("OnHit"), std::vector<std::int64_t>{110});
}

} // namespace
} // namespace furrow::testing
