// When tweens start, advance and complete, counted in frames.
#include "TweenFixture.h"

namespace furrow::testing {

FURROW_REGISTER(TweenDriver)

namespace {

constexpr Vec3 kGoal{6, 0, 0};

// The tween phase runs between Update and LateUpdate, so a tween made in Update of frame 1 is
// still picked up in frame 1, and LateUpdate of that frame already reads the goal position.
TEST_F(TweenTest, ZeroLengthTweenMadeInUpdateCompletesInThatFramesTweenPhase) {
    std::int64_t completedIn = -1;
    Vec3 seenInLateUpdate{0};
    driver->inUpdate = [&] { tweens.moveTo(target, kGoal, 0).onComplete([&] { completedIn = frame(); }); };
    driver->inLateUpdate = [&] { seenInLateUpdate = target.position(); };
    engine.runFrame();
    EXPECT_EQ(completedIn, 1);
    EXPECT_EQ(seenInLateUpdate, kGoal);
}

TEST_F(TweenTest, ZeroLengthTweenMadeAfterTheTweenPhaseCompletesInTheNextFrame) {
    std::int64_t completedIn = -1;
    // The hook runs in both frames, so frame 2 makes a second tween. That one cannot finish before
    // frame 3, which leaves completedIn at 2.
    driver->inLateUpdate = [&] {
        tweens.moveTo(target, kGoal, 0).onComplete([&] { completedIn = frame(); });
    };
    engine.runFrame();
    EXPECT_EQ(completedIn, -1);
    EXPECT_EQ(target.position(), Vec3(0));
    engine.runFrame();
    EXPECT_EQ(completedIn, 2);
    EXPECT_EQ(target.position(), kGoal);
}

TEST_F(TweenTest, ZeroLengthTweenMadeInACompletionCallbackCompletesInTheNextFrame) {
    std::int64_t firstIn = -1;
    std::int64_t secondIn = -1;
    tweens.moveTo(target, kGoal, 0).onComplete([&] {
        firstIn = frame();
        // This tween is made while the tween phase of frame 1 is under way. The phase does not
        // complete it in the same pass, so a chain of zero-length tweens moves on by one link per
        // frame.
        tweens.scaleTo(target, 3.0f, 0).onComplete([&] { secondIn = frame(); });
    });
    engine.runFrames(2);
    EXPECT_EQ(firstIn, 1);
    EXPECT_EQ(secondIn, 2);
}

TEST_F(TweenTest, DelayedZeroLengthTweenIsATimerThatEndsWithAWaitOfTheSameLength) {
    // A one-second wait begun in frame 1 (time 0) ends in frame 61, the first to start at time 1.
    std::int64_t completedIn = -1;
    // Update makes a new tween in each frame. The one from frame 1 finishes first, and runUntil
    // stops there, before the one from frame 2 could overwrite completedIn.
    driver->inUpdate = [&] {
        tweens.moveTo(target, kGoal, 0).setDelay(1).onComplete([&] { completedIn = frame(); });
    };
    EXPECT_EQ(runUntil([&] { return completedIn >= 0; }), 61);
    EXPECT_EQ(completedIn, 61);
}

TEST_F(TweenTest, TweenCompletesOnTheFrameItsDurationHasPassedAndLandsExactly) {
    std::int64_t completedIn = -1;
    // Frame n starts at (n - 1) / 60 s. Delay and duration add up to 0.75 s, which is 45 steps, so
    // the tween completes in frame 46.
    tweens.moveTo(target, kGoal, 0.5f).setDelay(0.25f).onComplete([&] { completedIn = frame(); });
    engine.runFrames(15); // frame 16 starts at 0.25 s: the tween starts there
    EXPECT_EQ(target.position(), Vec3(0));
    EXPECT_EQ(runUntil([&] { return completedIn >= 0; }), 46);
    EXPECT_EQ(target.position(), kGoal);
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayEnds) {
    Tween tween = tweens.moveTo(target, kGoal, 1).setDelay(0.5f).setEase(Ease::Linear);
    engine.runFrames(10);
    target.setPosition({2, 0, 0}); // moved by something else while the tween waits
    engine.runFrames(21);          // frame 31 starts at 0.5 s
    EXPECT_EQ(target.position(), Vec3(2, 0, 0));
    engine.runFrames(30); // half of the second
    // The tween runs from 2, not from the 0 the target had when it was made: 2 + (6 - 2) * 0.5 =
    // 4. It ends at 1.5 s, so it is still active in frame 61.
    EXPECT_NEAR(target.position().x, 4.0f, 1e-4f);
    EXPECT_TRUE(tween.isActive());
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    tweens.moveTo(target, kGoal, 1);
    engine.runFrames(31); // frame 31 starts at 0.5 s
    // Out-quad is 1 - (1 - t) * (1 - t), which gives 0.75 at t = 0.5. A linear tween would be at 3
    // here, not at 4.5.
    EXPECT_NEAR(target.position().x, 6.0f * 0.75f, 1e-4f);
}

TEST_F(TweenTest, PausedTimeDoesNotCount) {
    std::int64_t completedIn = -1;
    Tween tween = tweens.moveTo(target, kGoal, 1).onComplete([&] { completedIn = frame(); });
    engine.runFrames(30);
    tween.pause();
    EXPECT_FALSE(tween.isPlaying());
    const Vec3 held = target.position();
    engine.runFrames(30);
    EXPECT_EQ(target.position(), held);
    tween.play();
    // Frame 30 leaves the tween at 29/60 s. Frames 31 to 60 add nothing, frame 61 brings it to
    // 30/60 and frame 91 to 60/60.
    EXPECT_EQ(runUntil([&] { return completedIn >= 0; }), 91);
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleAndUnscaledOnesIgnoreIt) {
    Transform& other = engine.CreateGameObject("other")->transform();
    tweens.moveTo(target, kGoal, 1).setEase(Ease::Linear);
    tweens.moveTo(other, kGoal, 1).setEase(Ease::Linear).setUnscaled();
    engine.clock().setTimeScale(0);
    engine.runFrames(31);
    EXPECT_EQ(target.position(), Vec3(0));
    EXPECT_NEAR(other.position().x, 3.0f, 1e-4f);
}

TEST_F(TweenTest, TweensKeepRunningOnInactiveObjects) {
    bool done = false;
    tweens.moveTo(target, kGoal, 0.5f).onComplete([&] { done = true; });
    box->SetActive(false);
    engine.runFrames(31);
    EXPECT_TRUE(done);
    EXPECT_EQ(target.position(), kGoal);
}

TEST_F(TweenTest, AnAwaitingRoutineResumesInTheFrameTheTweenCompletes) {
    std::int64_t resumedIn = -1;
    std::int64_t completedIn = -1;
    Tween tween = tweens.moveTo(target, kGoal, 0.5f).onComplete([&] { completedIn = frame(); });
    // The routine gets its data as parameters because a coroutine keeps those in its own frame,
    // while captures stay in the lambda object. The references point at locals of the test, which
    // outlive the run.
    auto wait = [](Tween awaited, std::int64_t& resumed, Engine& e) -> Routine {
        co_await awaited;
        resumed = e.clock().frameCount();
    };
    driver->StartCoroutine(wait(tween, resumedIn, engine));
    EXPECT_EQ(runUntil([&] { return resumedIn >= 0; }), 31);
    EXPECT_EQ(completedIn, 31);
}

TEST_F(TweenTest, KillingResumesTheAwaitingRoutineThereButCallsNoCallback) {
    bool called = false;
    bool resumed = false;
    Tween tween = tweens.moveTo(target, kGoal, 1).onComplete([&] { called = true; });
    auto wait = [](Tween awaited, bool& done) -> Routine {
        co_await awaited;
        done = true;
    };
    driver->StartCoroutine(wait(tween, resumed));
    engine.runFrames(10);
    EXPECT_FALSE(resumed);
    // The waiting routine resumes inside kill(), so the next check holds without another frame.
    tween.kill();
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(tween.isActive());
    const Vec3 left = target.position();
    engine.runFrames(60);
    EXPECT_FALSE(called);
    EXPECT_EQ(target.position(), left);
}

TEST_F(TweenTest, KillingWithCompleteJumpsToTheEndAndCallsBack) {
    bool called = false;
    Tween tween = tweens.moveTo(target, kGoal, 1).onComplete([&] { called = true; });
    engine.runFrames(10);
    tween.kill(true);
    EXPECT_TRUE(called);
    EXPECT_EQ(target.position(), kGoal);
}

TEST_F(TweenTest, AStaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    Tween first = tweens.moveTo(target, kGoal, 0);
    engine.runFrame();
    EXPECT_FALSE(first.isActive());
    Tween second = tweens.scaleTo(target, 2.0f, 1);
    // The finished tween has given its slot back, so both handles carry the same index. The index
    // alone cannot tell them apart: a handle that relied on it would let the calls below stop the
    // second tween.
    EXPECT_EQ(second.index(), first.index());
    first.kill();
    first.pause();
    EXPECT_TRUE(second.isPlaying());
}

} // namespace
} // namespace furrow::testing
