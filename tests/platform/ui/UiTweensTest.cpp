// Widget tweens: fill, fades and anchored moves, owned by the widget's object.
#include "UiFixture.h"

#include "platform/tween/TweenService.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace furrow::testing {
namespace {

class UiTweens : public UiFixture {
protected:
    // The order of these members matters: the bar needs root as its parent, and the image is
    // looked up on the bar.
    GameObject* root = layer("Canvas");
    GameObject* bar = panel("Bar", root);
    Image* fill = bar->GetComponent<Image>();
    TweenService& service = engine.service<TweenService>();
};

TEST_F(UiTweens, EachHelperDrivesItsValueToTheEnd) {
    fill->setFillAmount(0);
    auto* group = root->AddComponent<CanvasGroup>();
    auto* rect = bar->GetComponent<UiRect>();
    fillTo(*fill, 1, 0.5f);
    fadeTo(*group, 0.25f, 0.5f);
    fadeTo(*fill, 0, 0.5f);
    anchoredMoveTo(*rect, {100, -40}, 0.5f).setEase(Ease::Linear);
    engine.runFrames(16);
    EXPECT_GT(fill->fillAmount(), 0.3f);
    EXPECT_LT(fill->fillAmount(), 1.0f);
    // The move is linear, so x near 50 of 100 means half the time is gone; the fill gets loose
    // bounds because no ease is set for it here.
    EXPECT_NEAR(rect->anchoredPosition.x, 50, 2);
    engine.runFrames(30);
    EXPECT_EQ(fill->fillAmount(), 1);
    EXPECT_EQ(group->alpha(), 0.25f);
    EXPECT_EQ(fill->color.a, 0);
    EXPECT_EQ(rect->anchoredPosition, Vec2(100, -40));
}

TEST_F(UiTweens, TheyBelongToTheWidgetsObjectAndLeaveAWidgetDestroyedAloneAlone) {
    fill->setFillAmount(0);
    fillTo(*fill, 1, 1);
    engine.runFrames(10);
    // The helper was given only the image, yet the tween is found through the bar's object.
    EXPECT_EQ(service.killTweensOf(*bar), 1);

    fillTo(*fill, 0, 1);
    // Only the image goes, while the bar that owns the tween lives on, so the tween has to end
    // without an error from its lost target.
    engine.Destroy(fill);
    engine.runFrames(70);
    EXPECT_TRUE(log.errors().empty());
    EXPECT_EQ(service.activeCount(), 0);
}

} // namespace
} // namespace furrow::testing
