/*
 * Runs an engine frame by frame and checks in which frame coroutines and delayed calls take
 * effect, and what cancelling, deactivating, destroying or scaling time does to pending work. The
 * helper behaviours note what happened to them: one appends the clock's frame count to a vector,
 * the other counts fixed steps. A test schedules work on the fixture's object, advances the
 * engine, then compares the notes with the expected numbers. When the work is scheduled matters,
 * since due times count from the clock at that moment.
 */
#include "support/Journal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;

/// Routines and delayed calls that record the frame they ran in.
class Timed : public Behaviour {
    FURROW_CLASS(Timed, Behaviour)
    std::vector<std::int64_t> frames;
    bool flag = false;
    Event<> signal;

    // The count is 0 until the first frame runs, and between frames it still holds the number of
    // the last one, so work run straight from a test body after two frames records 2.
    void Mark() { frames.push_back(engine().clock().frameCount()); }
    void MarkAndReschedule() {
        // The new call is made while a delayed call is itself running, which lets a test see
        // whether a zero delay can be served in the same pass.
        Mark();
        Invoke("Mark", 0);
    }
    Routine WaitOneSecond() {
        co_await WaitForSeconds{1.0};
        Mark();
    }
    // The wait follows the mark, so three marks need three resumes: the third one only leaves the
    // loop and ends the routine.
    Routine EveryFrame() {
        for (int i = 0; i < 3; ++i) {
            Mark();
            co_await NextFrame{};
        }
    }
    Routine UntilFlag() {
        co_await WaitUntil{[this] { return flag; }};
        Mark();
    }
    Routine OnSignal() {
        co_await signal;
        Mark();
    }
    static void declare(ClassBuilder<Timed>& c) {
        // Invoke and IsInvoking find methods by name, so the ones the tests name are listed here;
        // the other routines are started by direct call and need no entry.
        c.methods<&Timed::Mark, &Timed::MarkAndReschedule, &Timed::WaitOneSecond>();
    }
};
FURROW_REGISTER(Timed)

/// Counts fixed steps and keeps the delta time seen inside the last one.
class Stepper : public Behaviour {
    FURROW_CLASS(Stepper, Behaviour)
    int steps = 0;
    float delta = 0;
    void FixedUpdate() override {
        ++steps;
        // Read inside the step on purpose: there the delta is the fixed 0.02 s and not the frame's
        // 1/60 s.
        delta = engine().clock().deltaTime();
    }
};
FURROW_REGISTER(Stepper)

class Scheduling : public ::testing::Test, public JournalFixture {
protected:
    GameObject* object = engine.CreateGameObject("timed");
    // Initialised from object, so it has to stay declared after it.
    Timed* timed = object->AddComponent<Timed>();
};

TEST_F(Scheduling, WaitResumesOnTheFirstFrameWhoseStartHasReachedTheTime) {
    engine.runFrame();
    // Between frames the clock stands at the next frame's start: frame 2 starts at 1/60 s, and
    // frame n at (n - 1) / 60 s, so frame 62 is the first to start a whole second later.
    timed->StartCoroutine(timed->WaitOneSecond());
    // Runs frames 2 to 61. The wait ends at 1/60 + 1 = 61/60 s, and frame 61 starts at 60/60 s,
    // one frame too early.
    engine.runFrames(60);
    EXPECT_TRUE(timed->frames.empty());
    engine.runFrame();
    EXPECT_THAT(timed->frames, ElementsAre(62));
}

TEST_F(Scheduling, TimeScaleZeroStopsScaledWaitsAndFixedSteps) {
    auto* stepper = object->AddComponent<Stepper>();
    timed->StartCoroutine(timed->WaitOneSecond());
    engine.clock().setTimeScale(0);
    // 200 frames of 1/60 s are about 3.33 s of unscaled time, well past the one second wait, while
    // scaled time stays at 0.
    engine.runFrames(200);
    EXPECT_TRUE(timed->frames.empty());
    EXPECT_EQ(stepper->steps, 0);
    EXPECT_FLOAT_EQ(engine.clock().time(), 0.0f);
    EXPECT_GT(engine.clock().unscaledTime(), 3.0f);
    engine.clock().setTimeScale(1);
    // Scaled time goes on from 0, so the wait started before the pause still has its whole second
    // to run; 1.05 s leaves a few frames to spare.
    engine.runSeconds(1.05);
    EXPECT_EQ(timed->frames.size(), 1u);
}

TEST_F(Scheduling, FixedStepsKeepExactTime) {
    auto* stepper = object->AddComponent<Stepper>();
    engine.runSeconds(1.0); // 60 frames of 1/60 s hold exactly 50 fixed steps of 0.02 s
    EXPECT_EQ(engine.clock().frameCount(), 60);
    EXPECT_EQ(stepper->steps, 50);
    EXPECT_FLOAT_EQ(stepper->delta, 0.02f);
    EXPECT_FLOAT_EQ(engine.clock().fixedTime(), 1.0f);
}

TEST_F(Scheduling, HalfTimeScaleHalvesFixedStepsAndFrameDelta) {
    auto* stepper = object->AddComponent<Stepper>();
    engine.clock().setTimeScale(0.5f);
    engine.runSeconds(1.0);
    // 60 frames of 1/120 s of scaled time make 0.5 s, which holds 25 steps of 0.02 s.
    EXPECT_EQ(stepper->steps, 25);
    EXPECT_FLOAT_EQ(engine.clock().deltaTime(), 0.5f / 60.0f);
}

TEST_F(Scheduling, NextFrameResumesOncePerFrame) {
    timed->StartCoroutine(timed->EveryFrame());
    EXPECT_THAT(timed->frames, ElementsAre(0)); // the first part runs at once
    engine.runFrames(3);
    EXPECT_THAT(timed->frames, ElementsAre(0, 1, 2));
}

TEST_F(Scheduling, WaitUntilResumesInTheNextRoutinePhaseAnEventAtOnce) {
    timed->StartCoroutine(timed->UntilFlag());
    timed->StartCoroutine(timed->OnSignal());
    engine.runFrames(2);
    EXPECT_TRUE(timed->frames.empty());
    timed->flag = true;
    // The signal resumes its routine inside this call, so the mark carries frame 2, the last one
    // run. The flag set just before is looked at only when the next frame runs, hence the 3 that
    // follows.
    timed->signal.invoke();
    EXPECT_THAT(timed->frames, ElementsAre(2));
    engine.runFrame();
    EXPECT_THAT(timed->frames, ElementsAre(2, 3));
}

TEST_F(Scheduling, DeactivationStopsRoutinesButNotDelayedCalls) {
    timed->StartCoroutine(timed->WaitOneSecond());
    timed->Invoke("Mark", 0.5f);
    object->SetActive(false);
    // Checked before any frame runs: the deactivation itself has to drop the routine, not a later
    // phase.
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
    // Two seconds cover both the call at 0.5 s and the routine's end at 1 s, so a single mark
    // shows that the routine never resumed.
    engine.runSeconds(2.0);
    EXPECT_EQ(timed->frames.size(), 1u); // the delayed call only
}

TEST_F(Scheduling, StartingARoutineOnAnInactiveObjectOnlyWarns) {
    object->SetActive(false);
    EXPECT_TRUE(timed->StartCoroutine(timed->WaitOneSecond()).isNull());
    EXPECT_TRUE(log.contains("Coroutine couldn't be started because the game object 'timed' is inactive!"));
}

TEST_F(Scheduling, DelayedCallsDieWithTheirObject) {
    timed->Invoke("Mark", 0.1f);
    // The id is taken first because the pointer can't be relied on once frames have run after the
    // Destroy.
    const ObjectId id = object->id();
    engine.Destroy(object);
    // The pending call is gone at once, although the component can still be asked here, before the
    // next frame.
    EXPECT_FALSE(timed->IsInvoking());
    engine.runSeconds(1.0);
    EXPECT_EQ(Object::resolve(id), nullptr);
}

TEST_F(Scheduling, ZeroDelayCallScheduledByADelayedCallRunsNextFrame) {
    engine.runFrame();
    timed->Invoke("MarkAndReschedule", 0);
    // Frame 2 runs the first call, which schedules Mark with no delay. If the running pass took in
    // calls added to it, frame 2 would appear twice, and a call that keeps rescheduling itself
    // would never let the frame end.
    engine.runFrame();
    EXPECT_THAT(timed->frames, ElementsAre(2));
    engine.runFrame();
    EXPECT_THAT(timed->frames, ElementsAre(2, 3));
}

TEST_F(Scheduling, CancelAndIsPending) {
    timed->Invoke("Mark", 1.0f);
    EXPECT_TRUE(timed->IsInvoking("Mark"));
    EXPECT_FALSE(timed->IsInvoking("WaitOneSecond"));
    timed->CancelInvoke("Mark");
    EXPECT_FALSE(timed->IsInvoking());
    engine.runSeconds(2.0);
    EXPECT_TRUE(timed->frames.empty());
}

TEST_F(Scheduling, CancellingACallByItsIdLeavesTheOtherCallsOfTheMethod) {
    const InvokeId early = timed->Invoke("Mark", 0.5f);
    const InvokeId late = timed->Invoke("Mark", 1.0f);
    EXPECT_NE(early, late);
    GameObject* otherObject = engine.CreateGameObject("other");
    auto* other = otherObject->AddComponent<Timed>();
    other->CancelInvoke(late); // another component's call is not its own to cancel
    timed->CancelInvoke(early);
    EXPECT_FALSE(timed->IsInvoking(early));
    EXPECT_TRUE(timed->IsInvoking(late));
    EXPECT_FALSE(other->IsInvoking(late));
    engine.runSeconds(2.0);
    // Only the call at 1.0 s is left to run; the one at 0.5 s was cancelled by its id.
    EXPECT_EQ(timed->frames.size(), 1u);
    EXPECT_FALSE(timed->IsInvoking(late));
    timed->CancelInvoke(late); // a call that ran: nothing to cancel
}

TEST_F(Scheduling, ARepeatingCallCancelledByItsIdStops) {
    const InvokeId beat = timed->InvokeRepeating("Mark", 0.5f, 0.5f);
    engine.runSeconds(1.2);
    // The marks fall at 0.5 s and 1.0 s; the next would be due at 1.5 s, after the cancellation at
    // 1.2 s.
    EXPECT_EQ(timed->frames.size(), 2u);
    timed->CancelInvoke(beat);
    engine.runSeconds(2.0);
    EXPECT_EQ(timed->frames.size(), 2u);
}

TEST_F(Scheduling, PendingCountHoldsTheCallsStillToRun) {
    GameObject* otherObject = engine.CreateGameObject("other");
    auto* other = otherObject->AddComponent<Timed>();
    const InvokeId once = timed->Invoke("Mark", 1.0f);
    timed->InvokeRepeating("Mark", 0.5f, 0.5f);
    other->Invoke("Mark", 0.2f);
    other->InvokeRepeating("Mark", 0.1f, 0.1f);
    EXPECT_EQ(engine.scheduler().pendingCount(), 4u);
    timed->CancelInvoke(once); // swept out of the table only in the next routine phase
    EXPECT_EQ(engine.scheduler().pendingCount(), 3u);
    engine.runSeconds(0.4); // the other's single call ran; the repeating ones stay
    EXPECT_EQ(engine.scheduler().pendingCount(), 2u);
    engine.Destroy(otherObject);
    EXPECT_EQ(engine.scheduler().pendingCount(), 1u);
    object->SetActive(false); // delayed calls outlive a deactivation
    engine.runSeconds(2.0);
    EXPECT_EQ(engine.scheduler().pendingCount(), 1u);
    timed->CancelInvoke();
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
}

TEST_F(Scheduling, RepeatingCallsRunAtEachInterval) {
    engine.runFrame();
    timed->InvokeRepeating("Mark", 0.5f, 0.5f);
    // Due times count from 1/60 s: the first is 31/60 s, the start of frame 32, and the others
    // follow 30 frames apart. The run ends at frame 97, before a fourth mark at 122.
    engine.runSeconds(1.6);
    EXPECT_THAT(timed->frames, ElementsAre(32, 62, 92)); // scheduled at the start of frame 2
}

TEST_F(Scheduling, InvokingAnUnknownMethodLogsOneError) {
    EXPECT_TRUE(timed->Invoke("Nope", 0).isNull());
    EXPECT_TRUE(log.contains("Trying to Invoke method: Timed.Nope couldn't be called."));
}

TEST_F(Scheduling, RoutineThatDeactivatesItsOwnObjectStopsSafely) {
    struct SelfStopper {
        static Routine run(Timed& timed) {
            timed.Mark();
            // Stops the routine while its body is still on the stack. The body goes on to the
            // co_await and is not resumed, so the second Mark is not reached.
            timed.gameObject().SetActive(false);
            co_await NextFrame{};
            timed.Mark();
        }
    };
    timed->StartCoroutine(SelfStopper::run(*timed));
    engine.runFrames(3);
    EXPECT_EQ(timed->frames.size(), 1u);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(Scheduling, ARoutineStoppingItselfRunsOnToItsNextWaitAndEndsThere) {
    struct SelfStopper {
        // The id is taken by reference because the first part runs inside StartCoroutine, before
        // the caller has an id to store. A copy would stay null, while the reference shows the
        // real id after the first wait.
        static Routine run(Timed& timed, const RoutineId& self) {
            timed.Mark();
            co_await NextFrame{};
            timed.StopCoroutine(self);
            timed.Mark();
            co_await NextFrame{};
            timed.Mark();
        }
    };
    // Declared on its own line so that the routine can refer to it before it is assigned; it also
    // has to outlive the routine.
    RoutineId self;
    self = timed->StartCoroutine(SelfStopper::run(*timed, self));
    engine.runFrames(3);
    EXPECT_THAT(timed->frames, ElementsAre(0, 1));
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

} // namespace
} // namespace furrow::testing
