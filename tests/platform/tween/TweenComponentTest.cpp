/*
 * Exercises a component that plays a tween on its own object and is steered by DOPlay, DOPause and
 * DOKill, called directly or by name through SendMessage. The fixture's highlight scales the box
 * from 1 to 2 in half a second and back, endlessly, once it is told to play. The first frame after
 * a new play shows the tween's start, so 16 frames are a quarter second of movement.
 */
#include "TweenFixture.h"

#include "platform/tween/TweenComponent.h"

namespace furrow::testing {
namespace {

class TweenComponentTest : public TweenTest {
protected:
    TweenComponent* highlight = [this] {
        auto* tween = box->AddComponent<TweenComponent>();
        tween->type = TweenType::Scale;
        tween->to = Vec3(2);
        tween->duration = 0.5f;
        tween->ease = Ease::Linear;
        tween->loops = kInfiniteLoops;
        tween->loopType = LoopType::Yoyo;
        tween->autoPlay = false;
        return tween;
    }();
};

TEST_F(TweenComponentTest, SceneFieldsAndMethodsAreDeclaredByName) {
    const ClassDecl& decl = highlight->decl();
    for (const char* field : {"type", "to", "duration", "delay", "ease", "loops", "loopType", "autoPlay"}) {
        EXPECT_NE(decl.findField(field), nullptr) << field;
    }
    for (const char* method : {"DOPlay", "DOPause", "DOKill"}) {
        EXPECT_NE(decl.findMethod(std::string_view(method)), nullptr) << method;
    }
    EXPECT_EQ(decl.findField("ease")->type->kind, TypeKind::Enum);
    EXPECT_EQ(decl.findField("type")->type->enumEntries.size(), 6u);
}

TEST_F(TweenComponentTest, WithoutAutoPlayItWaitsForPlayThenPausesAndResumes) {
    engine.runFrames(10);
    EXPECT_EQ(target.localScale(), Vec3(1));
    EXPECT_TRUE(highlight->tween().isNull());
    box->SendMessage("DOPlay");
    engine.runFrames(16); // half way up
    EXPECT_NEAR(target.localScale().x, 1.5f, 1e-5f);
    box->SendMessage("DOPause");
    engine.runFrames(20);
    EXPECT_NEAR(target.localScale().x, 1.5f, 1e-5f);
    highlight->DOPlay();
    // A resumed tween loses no frame to starting: 15 steps before the pause and 30 now make 0.75
    // seconds, half way down, which is 1.5 again.
    engine.runFrames(30); // up, then half way down
    EXPECT_NEAR(target.localScale().x, 1.5f, 1e-5f);
    EXPECT_TRUE(highlight->isPlaying());
}

TEST_F(TweenComponentTest, KilledItStaysStoppedEvenWhenPlayedAgain) {
    highlight->DOPlay();
    engine.runFrames(10);
    box->SendMessage("DOKill");
    const Vec3 left = target.localScale();
    // DOKill is final for the component, unlike a kill made through the service, after which the
    // next test plays it again.
    highlight->DOPlay();
    engine.runFrames(30);
    EXPECT_EQ(target.localScale(), left);
    EXPECT_FALSE(highlight->isPlaying());
}

TEST_F(TweenComponentTest, AHighlightPlaysAgainAfterTheObjectsTweensWereKilledForAShake) {
    box->SendMessage("DOPlay");
    engine.runFrames(8);
    tweens.shakePosition(target, 0.5f, Vec3(0.2f));
    engine.runFrames(5);
    // The two are the highlight's tween and the shake. The highlight has played 12/60 of a second,
    // which leaves the scale at 1.4.
    EXPECT_EQ(tweens.killTweensOf(*box), 2);
    EXPECT_FALSE(highlight->isPlaying());
    const Vec3 left = target.localScale();
    box->SendMessage("DOPlay");
    EXPECT_TRUE(highlight->isPlaying());
    engine.runFrames(15); // made again from where the object stands, towards its end value
    // From 1.4 towards 2, 14/60 of a second leads to about 1.68, above the limit of 1.5.
    EXPECT_GT(target.localScale().x, left.x + 0.1f);
    EXPECT_TRUE(highlight->isPlaying());
}

TEST_F(TweenComponentTest, PlayedToItsEndItStaysThere) {
    highlight->loops = 1;
    box->SendMessage("DOPlay");
    engine.runFrames(40);
    EXPECT_EQ(target.localScale(), Vec3(2));
    // The scale is moved off the end value so that a second run would show; the finished tween
    // must not start over.
    target.setLocalScale(Vec3(1));
    box->SendMessage("DOPlay");
    engine.runFrames(40);
    EXPECT_EQ(target.localScale(), Vec3(1));
}

TEST_F(TweenComponentTest, AutoPlayStartsWithTheComponentAndPlaysOnAnInactiveObject) {
    GameObject* item = engine.CreateGameObject("item");
    auto* tween = item->AddComponent<TweenComponent>();
    tween->type = TweenType::Move;
    tween->to = {0, 4, 0};
    tween->duration = 0.5f;
    engine.runFrame(); // Start runs: the tween begins
    item->SetActive(false);
    engine.runFrames(30);
    EXPECT_EQ(item->transform().position(), Vec3(0, 4, 0));
}

TEST_F(TweenComponentTest, PausedBeforeItsStartItDoesNotAutoPlay) {
    highlight->autoPlay = true;
    // No frame has run yet, so the pause comes before Start and cancels the automatic play.
    highlight->DOPause();
    engine.runFrames(30);
    EXPECT_EQ(target.localScale(), Vec3(1));
    highlight->DOPlay();
    engine.runFrames(16);
    EXPECT_NEAR(target.localScale().x, 1.5f, 1e-5f);
}

TEST_F(TweenComponentTest, DestroyingTheComponentEndsItsTween) {
    highlight->DOPlay();
    engine.runFrames(5);
    // The handle is copied first, since the component is gone after the next frame.
    const Tween tween = highlight->tween();
    engine.Destroy(highlight);
    engine.runFrame();
    EXPECT_FALSE(tween.isActive());
}

} // namespace
} // namespace furrow::testing
