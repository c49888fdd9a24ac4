// What each kind of tween changes, loops, kills and the end of a tween's target.
#include "TweenFixture.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace furrow::testing {
namespace {

/// The signed angle from 0, in -180..180.
float signedDegrees(float degrees) {
    // 350 gives -10, and exactly 180 stays 180 because the comparison is strict.
    const float wrapped = wrapDegrees360(degrees);
    return wrapped > 180 ? wrapped - 360 : wrapped;
}

// Interpolating the raw numbers would take 350 down to 10 by way of 180; the short way is 20
// degrees up through 360. The first sample is the start, so index 30 is half a second in.
TEST_F(TweenTest, RotationAcrossZeroTurnsTheShortWay) {
    target.setEulerAngles({0, 350, 0});
    tweens.rotateTo(target, {0, 10, 0}, 1).setEase(Ease::Linear);
    std::vector<float> yaws;
    for (int i = 0; i < 61; ++i) {
        engine.runFrame();
        yaws.push_back(signedDegrees(target.eulerAngles().y));
    }
    for (const float yaw : yaws) {
        ASSERT_LE(std::abs(yaw), 10.001f); // never through 180
    }
    EXPECT_NEAR(yaws[30], 0.0f, 1e-3f); // half way: 20 degrees turned by half
    EXPECT_NEAR(yaws.back(), 10.0f, 1e-3f);
}

struct HalfTurn {
    float from;
    float to;
    float halfWay;
};

class RotationHalfTurn : public TweenTest, public ::testing::WithParamInterface<HalfTurn> {};

// Frame 31 is 30/60 of a second, half way. From 180 to 0 both ways are equally long, and the
// positive one runs up through 270 to 360.
TEST_P(RotationHalfTurn, AnExactHalfTurnGoesThePositiveWay) {
    const HalfTurn c = GetParam();
    target.setLocalEulerAngles({0, c.from, 0});
    tweens.localRotateTo(target, {0, c.to, 0}, 1).setEase(Ease::Linear);
    engine.runFrames(31);
    EXPECT_NEAR(target.localEulerAngles().y, c.halfWay, 1e-3f);
    engine.runFrames(30);
    // The difference is wrapped so that an angle read as 360 counts as the 0 asked for.
    EXPECT_NEAR(signedDegrees(target.localEulerAngles().y - c.to), 0.0f, 1e-3f);
}

// 300 to 20 is a turn of 80 degrees, not a half turn; it checks that the plain short way across
// zero passes 340.
INSTANTIATE_TEST_SUITE_P(Turns, RotationHalfTurn,
                         ::testing::Values(HalfTurn{0, 180, 90}, HalfTurn{180, 0, 270},
                                           HalfTurn{90, 270, 180}, HalfTurn{300, 20, 340}));

TEST_F(TweenTest, RotationUnderARotatedParentReachesTheWorldAngles) {
    GameObject* parent = engine.CreateGameObject("parent");
    parent->transform().setEulerAngles({0, 90, 0});
    target.SetParent(&parent->transform());
    // The angles asked for are world angles: with the parent turned by 90, the local yaw has to
    // end at -45 for the world to read 45.
    tweens.rotateTo(target, {0, 45, 0}, 0.5f);
    engine.runFrames(31);
    EXPECT_NEAR(target.eulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(TweenTest, AxisTweensLeaveTheOtherAxesFree) {
    target.setPosition({1, 2, 3});
    // Both tweens run on one transform at once; if each wrote the whole position, they would undo
    // each other's axis.
    tweens.moveAxisTo(target, Axis::X, 5, 1);
    tweens.moveAxisTo(target, Axis::Z, -3, 0.5f);
    engine.runFrames(61);
    EXPECT_EQ(target.position(), Vec3(5, 2, -3));
}

TEST_F(TweenTest, WorldMoveOfAChildLandsOnTheWorldPoint) {
    GameObject* parent = engine.CreateGameObject("parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setLocalScale(Vec3(2));
    target.SetParent(&parent->transform(), false);
    tweens.moveTo(target, {4, 4, 4}, 0.5f);
    engine.runFrames(31);
    EXPECT_NEAR(glm::length(target.position() - Vec3(4, 4, 4)), 0.0f, 1e-4f);
    // World x is 10 + 2 * local and world y and z are 2 * local, so the point becomes (4 - 10) / 2
    // = -3 and 4 / 2 = 2 in the parent's space.
    EXPECT_NEAR(glm::length(target.localPosition() - Vec3(-3, 2, 2)), 0.0f, 1e-4f);
}

TEST_F(TweenTest, ScaleTweensUniformAndPerAxis) {
    Transform& other = engine.CreateGameObject("other")->transform();
    tweens.scaleTo(target, 3.0f, 0.5f);
    tweens.scaleTo(other, Vec3(1, 2, 4), 0.5f);
    engine.runFrames(31);
    EXPECT_EQ(target.localScale(), Vec3(3));
    EXPECT_EQ(other.localScale(), Vec3(1, 2, 4));
}

TEST_F(TweenTest, ValueTweensReadTheStartFromTheGetterAndWriteThroughTheSetter) {
    float fill = 0.2f;
    Vec2 anchor{10, 20};
    // box is passed as the owner, which ties the value tween to an object's life and to
    // killTweensOf. Half way the fill is 0.2 + 0.8 / 2 = 0.6 and the anchor's y is 20 + 200 / 2 =
    // 120.
    tweens
        .floatTo(
            box, [&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 1)
        .setEase(Ease::Linear);
    tweens
        .vec2To(
            box, [&] { return anchor; }, [&](Vec2 v) { anchor = v; }, Vec2(10, 220), 1)
        .setEase(Ease::Linear);
    engine.runFrames(31);
    EXPECT_NEAR(fill, 0.6f, 1e-5f);
    EXPECT_NEAR(anchor.y, 120.0f, 1e-3f);
    engine.runFrames(30);
    EXPECT_EQ(fill, 1.0f);
    EXPECT_EQ(anchor, Vec2(10, 220));
}

TEST_F(TweenTest, SnappingRoundsTheAppliedValues) {
    tweens.moveTo(target, {10, 0, 0}, 1).setEase(Ease::Linear).setSnapping();
    engine.runFrames(20); // 19/60 of the way: 3.17
    EXPECT_EQ(target.position(), Vec3(3, 0, 0));
}

// A loop of half a second takes 30 frames and the tween begins in frame 1, so it completes in
// frame 30 * loops + 1: 61 for two, 91 for three. A yoyo ends at its start value after an even
// number of loops and at its end value after an odd one.
struct LoopCase {
    int loops;
    LoopType type;
    float end; // where the tween stands once complete
    int completeFrame;
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, EndWhereTheLastLoopEnds) {
    const LoopCase c = GetParam();
    std::int64_t completedIn = -1;
    tweens.localMoveTo(target, {1, 0, 0}, 0.5f)
        .setEase(Ease::Linear)
        .setLoops(c.loops, c.type)
        .onComplete([&] { completedIn = frame(); });
    engine.runFrames(41); // a third into the second loop
    // 40 steps are one loop of 30 and 10 more: restart stands at 1/3, while yoyo is on its way
    // back at 2/3.
    EXPECT_NEAR(target.localPosition().x, c.type == LoopType::Yoyo ? 2.0f / 3.0f : 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(runUntil([&] { return completedIn >= 0; }), c.completeFrame);
    EXPECT_EQ(target.localPosition().x, c.end);
}

INSTANTIATE_TEST_SUITE_P(Loops, TweenLoops,
                         ::testing::Values(LoopCase{2, LoopType::Restart, 1, 61},
                                           LoopCase{2, LoopType::Yoyo, 0, 61},
                                           LoopCase{3, LoopType::Yoyo, 1, 91},
                                           LoopCase{3, LoopType::Restart, 1, 91}));

// On the way back time is mirrored before it is eased. Easing the return anew would give 0.75 at
// its middle, where the mirrored curve gives 0.25.
TEST_F(TweenTest, YoyoPlaysTheEaseBackwards) {
    tweens.localMoveTo(target, {1, 0, 0}, 0.5f).setEase(Ease::InQuad).setLoops(2, LoopType::Yoyo);
    engine.runFrames(16); // a half into the first loop
    EXPECT_NEAR(target.localPosition().x, 0.25f, 1e-5f);
    engine.runFrames(30); // a half into the return
    EXPECT_NEAR(target.localPosition().x, 0.25f, 1e-5f);
    engine.runFrames(5); // 2/3 into the return: InQuad at 1/3
    EXPECT_NEAR(target.localPosition().x, 1.0f / 9.0f, 1e-5f);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    bool completed = false;
    Tween tween =
        tweens.localMoveTo(target, {1, 0, 0}, 0.1f).setLoops(kInfiniteLoops, LoopType::Yoyo).onComplete([&] {
            completed = true;
        });
    engine.runFrames(600);
    EXPECT_TRUE(tween.isActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillTweensOfStopsEveryTweenOfThatObjectOnly) {
    GameObject* other = engine.CreateGameObject("other");
    float value = 0;
    bool called = false;
    Tween move = tweens.moveTo(target, {5, 0, 0}, 1).onComplete([&] { called = true; });
    Tween scale = tweens.scaleTo(target, 2.0f, 1);
    Tween owned = tweens.floatTo(
        box, nullptr, [&](float v) { value = v; }, 1, 1);
    Tween sequence = tweens.sequence().append(tweens.scaleTo(target, 0.5f, 1));
    Tween kept = tweens.moveTo(other->transform(), {5, 0, 0}, 1);
    engine.runFrames(10);
    const Vec3 left = target.position();
    // The four are the move, the scale, the value tween owned by box and the sequence, which
    // counts as one though its inner tween is what touches the target. Completion is not asked
    // for, so the callback stays silent and the values stay where they are.
    EXPECT_EQ(tweens.killTweensOf(target), 4);
    for (const Tween& gone : {move, scale, owned, sequence}) {
        EXPECT_FALSE(gone.isActive());
    }
    EXPECT_EQ(tweens.activeCount(), 1);
    // 70 frames in all take the kept tween past its end in frame 61.
    engine.runFrames(60);
    EXPECT_EQ(tweens.activeCount(), 0);
    EXPECT_EQ(target.position(), left);
    EXPECT_FALSE(called);
    EXPECT_LT(value, 1.0f);
    EXPECT_EQ(other->transform().position(), Vec3(5, 0, 0));
    EXPECT_FALSE(kept.isActive());
}

TEST_F(TweenTest, KillTweensOfCompletesTheObjectsTweensInTheOrderTheyWereMadeAndTheOnesTheyStart) {
    GameObject* other = engine.CreateGameObject("other");
    std::vector<std::string> ended;
    Tween late; // started by the first one's completion, on the same target
    tweens.moveTo(target, {5, 0, 0}, 1).onComplete([&] {
        ended.push_back("move");
        late = tweens.scaleTo(target, 3.0f, 1).onComplete([&] { ended.push_back("late"); });
    });
    tweens.moveTo(other->transform(), {1, 0, 0}, 1).onComplete([&] { ended.push_back("other"); });
    tweens.scaleTo(target, 2.0f, 1).onComplete([&] { ended.push_back("scale"); });
    tweens.sequence().append(tweens.rotateTo(target, {0, 90, 0}, 1)).onComplete([&] {
        ended.push_back("sequence");
    });
    engine.runFrames(5);
    // The true asks for completion. The move's callback starts another tween on the same target in
    // the middle of the call; it is completed last and counted too, so three tweens made
    // beforehand give 4.
    EXPECT_EQ(tweens.killTweensOf(target, true), 4);
    EXPECT_EQ(ended, (std::vector<std::string>{"move", "scale", "sequence", "late"}));
    EXPECT_FALSE(late.isActive());
    EXPECT_EQ(tweens.activeCount(), 1); // the other object's
    EXPECT_EQ(tweens.killTweensOf(target, true), 0);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensQuietly) {
    bool called = false;
    bool resumed = false;
    Tween tween = tweens.moveTo(target, {5, 0, 0}, 1).onComplete([&] { called = true; });
    // The lambda captures nothing and takes what it needs as parameters, which a coroutine keeps
    // in its own frame. done is a reference, so the test's local must outlive the routine.
    auto wait = [](Tween awaited, bool& done) -> Routine {
        co_await awaited;
        done = true;
    };
    driver->StartCoroutine(wait(tween, resumed));
    engine.runFrames(5);
    driver->inUpdate = [&] { engine.Destroy(box); };
    engine.runFrames(100);
    EXPECT_FALSE(tween.isActive());
    EXPECT_FALSE(called);
    // Waiting code goes on when the tween ends by the loss of its target, though onComplete is not
    // called; otherwise the routine would wait forever.
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TweenTest, TweensOfARemovedTargetEndEvenWhenPausedOrWaitingInASequence) {
    GameObject* other = engine.CreateGameObject("other");
    Tween paused = tweens.moveTo(target, {5, 0, 0}, 1);
    Tween sequence = tweens.sequence()
                         .append(tweens.moveTo(other->transform(), {1, 0, 0}, 1))
                         .append(tweens.moveTo(target, {0, 5, 0}, 1));
    engine.runFrames(5);
    paused.pause();
    driver->inLateUpdate = [&] { engine.Destroy(box); }; // removed before the next tween phase
    engine.runFrames(2);
    EXPECT_FALSE(paused.isActive());
    paused.play();
    // Enough for the whole two second sequence, whose first part still finishes although the
    // target of the second is gone.
    engine.runFrames(120);
    EXPECT_FALSE(sequence.isActive());
    EXPECT_EQ(other->transform().position(), Vec3(1, 0, 0));
}

TEST_F(TweenTest, ADestroyedOwnerEndsAValueTween) {
    GameObject* panel = engine.CreateGameObject("panel");
    float alpha = 1;
    Tween tween = tweens.floatTo(
        panel, [&] { return alpha; }, [&](float v) { alpha = v; }, 0, 1);
    engine.runFrames(5);
    engine.Destroy(panel);
    // Read right after Destroy with no frame between, so even one more write through the setter
    // would show.
    const float left = alpha;
    engine.runFrames(100);
    EXPECT_FALSE(tween.isActive());
    EXPECT_EQ(alpha, left);
}

TEST_F(TweenTest, ACallbackThatThrowsIsReportedAndTheFrameGoesOn) {
    bool secondDone = false;
    tweens.moveTo(target, {1, 0, 0}, 0).onComplete([] { throw std::runtime_error("no plate"); });
    // With a duration of 0 both tweens complete in the first frame, and this one, made second,
    // must still do so despite the throw.
    tweens.scaleTo(target, 2.0f, 0).onComplete([&] { secondDone = true; });
    engine.runFrame();
    EXPECT_TRUE(secondDone);
    EXPECT_TRUE(log.contains("A tween's completion callback threw: no plate"));
}

TEST_F(TweenTest, PulsingSequencePlaysItsTweensInTurnAndRestartsFromTheFirst) {
    target.setLocalScale(Vec3(0.04f));
    int firstDone = 0;
    Tween pulse =
        tweens.sequence()
            .append(tweens.scaleTo(target, 0.03f, 1).setEase(Ease::Linear).onComplete([&] { ++firstDone; }))
            .append(tweens.scaleTo(target, 0.05f, 1).setEase(Ease::Linear))
            .setLoops(kInfiniteLoops);
    engine.runFrames(31);
    EXPECT_NEAR(target.localScale().x, 0.035f, 1e-6f);
    engine.runFrames(30); // 1 s
    EXPECT_NEAR(target.localScale().x, 0.03f, 1e-6f);
    EXPECT_EQ(firstDone, 1);
    engine.runFrames(30);
    EXPECT_NEAR(target.localScale().x, 0.04f, 1e-6f);
    // 119/60 seconds is one frame before the pass ends, so the second tween is 59/60 of the way
    // from 0.03 to 0.05.
    engine.runFrames(29);
    EXPECT_NEAR(target.localScale().x, 0.05f - 0.02f / 60, 1e-6f);
    engine.runFrames(31); // half into the second pass
    // The first tween starts again from 0.04, where it first began, and not from the 0.05 the pass
    // leaves behind, which would give 0.04 here.
    EXPECT_NEAR(target.localScale().x, 0.035f, 1e-6f);
    EXPECT_TRUE(pulse.isActive());
    EXPECT_EQ(firstDone, 1);
    engine.runFrames(30);
    EXPECT_EQ(firstDone, 2);
}

TEST_F(TweenTest, SequenceStartsEachTweenWhereTheOneBeforeLeftIt) {
    Transform& other = engine.CreateGameObject("other")->transform();
    std::vector<std::string> order;
    tweens.sequence()
        .append(tweens.moveTo(target, {2, 0, 0}, 0.5f).onComplete([&] { order.push_back("move"); }))
        .append(tweens.moveTo(other, {0, 3, 0}, 0.5f).setDelay(0.5f).onComplete([&] {
            order.push_back("other");
        }))
        .onComplete([&] { order.push_back("sequence"); });
    engine.runFrames(31);
    EXPECT_EQ(target.position(), Vec3(2, 0, 0));
    // Frame 61 is 1 second: the move and the delay, half a second each, have just passed, so the
    // other object has not moved yet.
    engine.runFrames(30); // inside the gap
    EXPECT_EQ(other.position(), Vec3(0));
    EXPECT_EQ(runUntil([&] { return order.size() == 3; }), 91);
    EXPECT_EQ(other.position(), Vec3(0, 3, 0));
    EXPECT_EQ(order, (std::vector<std::string>{"move", "other", "sequence"}));
}

TEST_F(TweenTest, AppendingARunningTweenIsRefused) {
    Tween running = tweens.moveTo(target, {1, 0, 0}, 1);
    engine.runFrame();
    // The refusal is logged and the running tween is left alone, so it still reaches its end in
    // frame 61.
    tweens.sequence().append(running);
    EXPECT_TRUE(log.contains("A sequence takes only tweens that have not started, before it starts itself."));
    engine.runFrames(60);
    EXPECT_EQ(target.position(), Vec3(1, 0, 0));
}

} // namespace
} // namespace furrow::testing
