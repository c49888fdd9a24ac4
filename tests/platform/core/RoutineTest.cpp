// Routines that compose: steps awaited inline, values returned, routines side by side, events and
// other routines awaited, and stopping from anywhere.
#include "support/Journal.h"

#include "platform/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A routine host that writes "<what>@<frame>" into the journal.
class Host : public Behaviour {
    FURROW_CLASS(Host, Behaviour)
    Event<> bell;
    Event<int> order;
    // Ids through which routines stop or await one another. A test case fills them in, and parent
    // is set once StartCoroutine has returned.
    RoutineId parent;
    RoutineId child;
    std::int64_t origin = 0; // notes count frames from here

    // With origin 0 a note carries the engine's own frame number. With origin set to frameCount()
    // - 1, the current frame is written as @1.
    void note(const std::string& what) const {
        journal().push_back(what + "@" + std::to_string(engine().clock().frameCount() - origin));
    }

    // Innermost, Middle and Outer form a chain of awaited steps: each one's note waits for the
    // step below it to end.
    Routine Innermost() {
        co_await WaitForSeconds{0.5};
        note("innermost ends");
    }
    Routine Middle() {
        co_await Innermost();
        note("middle goes on");
    }
    Routine Outer() {
        co_await Middle();
        note("outer goes on");
        co_await NextFrame{};
        note("outer next frame");
    }
    // Each pass waits for one more ring, and the result goes to whoever awaits the task: Ring(2)
    // gives 20 after the second.
    Task<int> Ring(int times) {
        for (int i = 0; i < times; ++i) {
            co_await bell;
        }
        co_return times * 10;
    }
    Routine Counting() {
        const int value = co_await Ring(2);
        note("rung " + std::to_string(value));
    }
    // The name is taken by value because the coroutine outlives the call. A reference to the
    // caller's temporary string would dangle by the time it resumes.
    Routine Waits(double seconds, std::string name) {
        co_await WaitForSeconds{seconds};
        note(name);
    }
    Routine Forever(std::string name) {
        for (;;) {
            co_await NextFrame{};
            note(name);
        }
    }
    Routine Named() {
        co_await NextFrame{};
        note("named");
    }
    static void declare(ClassBuilder<Host>& c) { c.methods<&Host::Named>(); }
};
FURROW_REGISTER(Host)

/// Starts a routine of its own as it is switched off; the routine reaches nothing of it.
class Leaver : public Behaviour {
    FURROW_CLASS(Leaver, Behaviour)
    void OnDisable() override { StartCoroutine(Lingers()); }
    // Being static, the coroutine keeps no this pointer, which would dangle once the component is
    // removed.
    static Routine Lingers() {
        co_await NextFrame{};
        journal().push_back("lingers");
        co_await NextFrame{};
        journal().push_back("ends");
    }
    static void declare(ClassBuilder<Leaver>& /*c*/) {}
};
FURROW_REGISTER(Leaver)

class Routines : public ::testing::Test, public JournalFixture {
protected:
    GameObject* object = engine.CreateGameObject("host");
    Host* host = object->AddComponent<Host>();

    // Running one frame first means that each test starts in frame 1, which the frame numbers
    // below rely on.
    Routines() { engine.runFrame(); }
};

TEST_F(Routines, StepsNestedThreeDeepResumeTheirParentsInTheFrameTheInnermostEnds) {
    // At 60 frames a second, a wait of s seconds begun after frame 1 ends in frame 2 + 60 * s,
    // here 2 + 30 = 32.
    host->StartCoroutine(host->Outer());
    engine.runFrames(40);
    // Started between frames 1 and 2: frame 32 is the first to start half a second later.
    EXPECT_THAT(journal(), ElementsAre("innermost ends@32", "middle goes on@32", "outer goes on@32",
                                       "outer next frame@33"));
}

TEST_F(Routines, AStepReturnsItsValueToTheRoutineThatAwaitsIt) {
    host->StartCoroutine(host->Counting());
    host->bell.invoke();
    // The first ring takes Ring to its second wait, so there is no note yet.
    EXPECT_THAT(journal(), IsEmpty());
    // The second ring finishes Ring and Counting inside invoke itself. No frame runs in between,
    // so the note says @1.
    host->bell.invoke();
    EXPECT_THAT(journal(), ElementsAre("rung 20@1"));
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(Routines, AnEventResumesItsRoutinesAfterItsListenersAndTheyRemoveThemselves) {
    // The host comes in as a parameter and not as a capture: parameters are kept in the
    // coroutine's frame, captures in the lambda object.
    auto listenThenAwait = [](Host& h) -> Routine {
        const int first = co_await h.order;
        h.note("awaited " + std::to_string(first));
    };
    host->order.listen(*host, [](int value) { journal().push_back("listener " + std::to_string(value)); });
    host->StartCoroutine(listenThenAwait(*host));
    host->order.invoke(7);
    // The routine awaited the event once, so the second value reaches the listener alone.
    host->order.invoke(8);
    EXPECT_THAT(journal(), ElementsAre("listener 7", "awaited 7@1", "listener 8"));
    EXPECT_FALSE(host->order.hasWaiters());
}

TEST_F(Routines, AListenerBoundToAComponentIsDroppedOnceItIsGone) {
    GameObject* other = engine.CreateGameObject("listener");
    auto* owner = other->AddComponent<Host>();
    int heard = 0;
    host->bell.listen(*owner, [&] { ++heard; });
    host->bell.invoke();
    engine.Destroy(other);
    // The listener is bound to the component on the destroyed object, so the next ring must not
    // reach it and heard stays at 1.
    engine.runFrame();
    host->bell.invoke();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(host->bell.listenerCount(), 0u);
}

TEST_F(Routines, WaitAllResumesWhenTheLastEndsWaitAnyWhenTheFirstEndsAndStopsTheRest) {
    auto all = [](Host& h) -> Routine {
        co_await WaitAll(h.Waits(0.1, "a"), h.Waits(0.2, "b"));
        h.note("all done");
    };
    auto any = [](Host& h) -> Routine {
        // WaitAny returns the position of the first to end: "fast" is the second argument, hence
        // 1.
        const int first = co_await WaitAny(h.Waits(0.3, "slow"), h.Waits(0.1, "fast"));
        h.note("first was " + std::to_string(first));
    };
    host->StartCoroutine(all(*host));
    host->StartCoroutine(any(*host));
    // These frames reach frame 31, well past frame 20 where "slow" would have written its note, so
    // its absence shows that it was stopped.
    engine.runFrames(30);
    EXPECT_THAT(journal(), ElementsAre("a@8", "fast@8", "first was 1@8", "b@14", "all done@14"));
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(Routines, ATimeoutEndsAWaitForAnEventThatNeverCame) {
    auto ringOrGiveUp = [](Host& h) -> Routine {
        // Position 0 is the bell and 1 the timeout, which is how the next line tells them apart.
        const int which = co_await WaitAny(WaitFor(h.bell), Timeout(1));
        h.note(which == 0 ? "rung" : "timed out");
    };
    host->StartCoroutine(ringOrGiveUp(*host));
    // This stops at frame 61, one short of the timeout: 2 + 60 = 62.
    engine.runFrames(60);
    EXPECT_THAT(journal(), IsEmpty());
    engine.runFrame();
    EXPECT_THAT(journal(), ElementsAre("timed out@62"));
    EXPECT_FALSE(host->bell.hasWaiters());

    journal().clear();
    host->StartCoroutine(ringOrGiveUp(*host));
    engine.runFrames(10);
    host->bell.invoke();
    EXPECT_THAT(journal(), ElementsAre("rung@72"));
    // Long enough for the timeout of the second run to have passed, so a timer left behind would
    // have had its chance to act.
    engine.runFrames(60);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(Routines, WaitRoutineResumesWhereTheOtherEnds) {
    auto follower = [](Host& h, RoutineId leader) -> Routine {
        co_await WaitRoutine{leader};
        h.note("follower");
    };
    const RoutineId leader = host->StartCoroutine(host->Waits(0.1, "leader"));
    host->StartCoroutine(follower(*host, leader));
    engine.runFrames(10);
    EXPECT_THAT(journal(), ElementsAre("leader@8", "follower@8"));
    host->StartCoroutine(follower(*host, leader)); // ended already: goes on at once
    EXPECT_THAT(journal(), ElementsAre("leader@8", "follower@8", "follower@11"));
}

TEST_F(Routines, RealtimeWaitsIgnoreTheTimeScale) {
    // Scaled time now stands still, so the second wait does not end however many frames run, while
    // the real-time one ends in frame 8 as usual.
    engine.clock().setTimeScale(0);
    auto both = [](Host& h) -> Routine {
        co_await WaitForSecondsRealtime{0.1};
        h.note("real");
        co_await WaitForSeconds{0.1};
        h.note("scaled");
    };
    host->StartCoroutine(both(*host));
    engine.runFrames(60);
    EXPECT_THAT(journal(), ElementsAre("real@8"));
}

TEST_F(Routines, StoppingFromAnywhereIsSafe) {
    struct Case {
        const char* name;
        std::function<Routine(Host&)> run;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a child step stops its own routine: it runs on to its next wait",
         [](Host& h) -> Routine {
             auto step = [](Host& host) -> Routine {
                 host.StopCoroutine(host.parent);
                 host.note("step goes on");
                 co_await NextFrame{};
                 host.note("step resumed");
             };
             // A routine runs to its first wait inside StartCoroutine, before the test has stored
             // its id in parent. Waiting a frame makes sure that the step stops the right routine.
             co_await NextFrame{};
             co_await step(h);
             h.note("parent resumed");
         },
         {"step goes on@2"}},
        {"a routine stops the routine that started it and waits for it",
         [](Host& h) -> Routine {
             auto helper = [](Host& host) -> Routine {
                 co_await NextFrame{};
                 // The helper was started as a routine of its own, so stopping its starter leaves
                 // it running into frame 3, unlike an awaited step.
                 host.StopCoroutine(host.parent);
                 host.note("helper goes on");
                 co_await NextFrame{};
                 host.note("helper resumed");
             };
             h.child = h.StartCoroutine(helper(h));
             co_await WaitRoutine{h.child};
             h.note("parent resumed");
         },
         {"helper goes on@2", "helper resumed@3"}},
        {"a routine stops a routine it started, which is waiting",
         [](Host& h) -> Routine {
             h.child = h.StartCoroutine(h.Forever("child"));
             co_await NextFrame{};
             // In frame 2 the starter resumes before the child, so the child is stopped before it
             // can write its first note.
             h.StopCoroutine(h.child);
             h.note("stopped child");
             co_await NextFrame{};
         },
         {"stopped child@2"}},
        {"stopping a routine that waits on routines side by side stops them too",
         [](Host& h) -> Routine {
             auto stopper = [](Host& host) -> Routine {
                 co_await NextFrame{};
                 host.StopCoroutine(host.parent);
             };
             // Started before the pair below, the stopper resumes first in frame 2, so neither
             // "left" nor "right" gets to write.
             h.StartCoroutine(stopper(h));
             co_await WaitAll(h.Forever("left"), h.Forever("right"));
             h.note("parent resumed");
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal().clear();
        // Resets the count so that the expected frame numbers hold for each case, however many
        // frames went before.
        host->origin = engine.clock().frameCount() - 1;
        host->parent = host->StartCoroutine(c.run(*host));
        // Frames beyond the last expected note give a routine that was wrongly left running time
        // to show itself.
        engine.runFrames(4);
        EXPECT_EQ(journal(), c.expected);
        EXPECT_EQ(engine.scheduler().runningCount(), 0u);
        host->StopAllCoroutines();
        engine.runFrame();
    }
}

TEST_F(Routines, ARoutineStartedByNameReturnsItsId) {
    const RoutineId id = host->StartCoroutine("Named");
    EXPECT_FALSE(id.isNull());
    EXPECT_TRUE(engine.scheduler().isRunning(id));
    // Named has run up to its NextFrame and is stopped there, so its note is not written in the
    // frames that follow.
    host->StopCoroutine(id);
    engine.runFrames(2);
    EXPECT_THAT(journal(), IsEmpty());
    EXPECT_TRUE(host->StartCoroutine("Nope").isNull());
    EXPECT_TRUE(log.contains("Coroutine 'Nope' couldn't be started: Host has no such routine"));
}

TEST_F(Routines, StoppingOneComponentsRoutinesLeavesTheOthersRunning) {
    Host* other = object->AddComponent<Host>();
    host->StartCoroutine(host->Forever("first"));
    other->StartCoroutine(other->Forever("other"));
    host->StartCoroutine(host->Forever("second"));
    engine.runFrame();
    // Frame 2 shows all three in the order they were started. From here the routine of the other
    // component on the same object goes on alone.
    host->StopAllCoroutines();
    engine.runFrames(2);
    EXPECT_THAT(journal(), ElementsAre("first@2", "other@2", "second@2", "other@3", "other@4"));
    EXPECT_EQ(engine.scheduler().runningCount(), 1u);
}

TEST_F(Routines, ARoutineItsComponentStartsWhileBeingDestroyedOutlivesIt) {
    // The object stays active, so the routine its OnDisable starts is taken, and goes on after
    // the component is removed at the end of the next frame.
    Leaver* leaver = object->AddComponent<Leaver>();
    engine.runFrame();
    engine.Destroy(leaver);
    // Lingers needs two frames after its start to reach "ends", by which time its component is
    // gone.
    engine.runFrames(3);
    EXPECT_THAT(journal(), ElementsAre("lingers", "ends"));
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(Routines, AThrowingStepEndsItsWholeRoutineWithOneError) {
    auto failing = [](Host& h) -> Task<int> {
        co_await NextFrame{};
        h.note("about to fail");
        throw std::runtime_error("no seed left");
    };
    // The capture lives in the lambda object, so parent and failing must stay in scope until the
    // routine ends. Both are locals of the test, which runs the frames itself.
    auto parent = [&failing](Host& h) -> Routine {
        const int value = co_await failing(h);
        h.note("parent got " + std::to_string(value));
    };
    host->StartCoroutine(parent(*host));
    engine.runFrames(3);
    // The exception leaves failing without a value and ends parent at its co_await, so "parent
    // got" is missing and one error is logged for both.
    EXPECT_THAT(journal(), ElementsAre("about to fail@2"));
    EXPECT_EQ(log.errors(), std::vector<std::string>{"Routine threw: no seed left"});
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

} // namespace
} // namespace furrow::testing
