/*
 * Checks which object a screen point hits and where rects end up on the screen. The tests lay out
 * panels on layers and ask hitTest for the topmost one at a point. Sorting order between layers
 * decides first, then the order within a layer, and widgets that are hidden, clipped or let
 * touches through do not count. The screen is 1280 by 720 with its centre at (640, 360), and
 * positions count from the centre of the parent.
 */
#include "UiFixture.h"

#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <functional>

namespace furrow::testing {
namespace {

using HitTest = UiFixture;

TEST_F(HitTest, TheHigherSortingOrderIsOnTopWhateverTheCreationOrder) {
    GameObject* popup = panel("Popup", layer("Top", 5));
    GameObject* hud = panel("Hud", layer("Bottom", 1));
    EXPECT_EQ(ui.hitTest(kCentre), popup);

    // No frame runs between this change and the next hit test, so the new order counts at once: 0
    // now loses to 1.
    popup->transform().parent()->gameObject().GetComponent<Canvas>()->sortingOrder = 0;
    EXPECT_EQ(ui.hitTest(kCentre), hud);
}

TEST_F(HitTest, WithinALayerTheLaterWidgetIsOnTop) {
    GameObject* root = layer("Canvas");
    GameObject* back = panel("Back", root, {0, 0}, {400, 400});
    GameObject* front = panel("Front", root);
    GameObject* child = panel("Child", back, {150, 0}, {50, 50});
    EXPECT_EQ(ui.hitTest(kCentre), front);
    // Back is 400 wide, so both points 150 from the centre lie on it and outside Front. On the
    // right Child lies over its parent, on the left nothing does.
    EXPECT_EQ(ui.hitTest(kCentre + Vec2(150, 0)), child);
    EXPECT_EQ(ui.hitTest(kCentre + Vec2(-150, 0)), back);
}

TEST_F(HitTest, NestedLayersDrawWithTheirParentsOrderUnlessTheyOverride) {
    GameObject* low = layer("Low", 0);
    GameObject* nested = layer("Nested", 0, low);
    GameObject* inner = panel("Inner", nested);
    GameObject* high = panel("High", layer("High", 3));
    // Without the override Inner is drawn with the order 0 of Low and loses to 3. With it, the
    // nested layer's own 4 counts and wins.
    EXPECT_EQ(ui.hitTest(kCentre), high);
    nested->GetComponent<Canvas>()->overrideSorting = true;
    nested->GetComponent<Canvas>()->sortingOrder = 4;
    EXPECT_EQ(nested->GetComponent<Canvas>()->effectiveSortingOrder(), 4);
    EXPECT_EQ(ui.hitTest(kCentre), inner);
}

TEST_F(HitTest, WidgetsThatTouchesPassThrough) {
    struct Case {
        const char* name;
        std::function<void(GameObject& top)> arrange;
    };
    const Case cases[] = {
        {"not a raycast target", [](GameObject& top) { top.GetComponent<Image>()->raycastTarget = false; }},
        {"image disabled", [](GameObject& top) { top.GetComponent<Image>()->setEnabled(false); }},
        {"object inactive", [](GameObject& top) { top.SetActive(false); }},
        {"group lets touches through",
         [](GameObject& top) { top.AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"layer disabled",
         [](GameObject& top) {
             top.transform().parent()->gameObject().GetComponent<Canvas>()->setEnabled(false);
         }},
        {"layer object inactive",
         [](GameObject& top) { top.transform().parent()->gameObject().SetActive(false); }},
        {"no rect", [](GameObject& top) { top.engine().Destroy(top.GetComponent<UiRect>()); }},
    };
    GameObject* below = panel("Below", layer("Below", 0), {0, 0}, {600, 600});
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* top = panel("Top", layer("Layer" + std::to_string(index++), 1));
        // Shows that the panel is hit before the change. Without this, a panel that was never in
        // the way would pass too.
        ASSERT_EQ(ui.hitTest(kCentre), top);
        c.arrange(*top);
        engine.runFrame();
        EXPECT_EQ(ui.hitTest(kCentre), below);
        // Hides the layer of this case, so that it cannot get in the way of the next one, which
        // has the same sorting order.
        top->transform().parent()->gameObject().SetActive(false);
    }
}

TEST_F(HitTest, TransparentWidgetsStillCatchTouchesAndTextsToo) {
    GameObject* root = layer("Canvas");
    panel("Back", root, {0, 0}, {400, 400});
    GameObject* invisible = panel("Invisible", root);
    invisible->GetComponent<Image>()->setAlpha(0);
    EXPECT_EQ(ui.hitTest(kCentre), invisible);

    GameObject* label = engine.CreateGameObject("Label", &root->transform());
    label->AddComponent<UiRect>();
    label->AddComponent<Text>();
    EXPECT_EQ(ui.hitTest(kCentre), label);
    // Back reaches from (440, 160) to (840, 560), so the corner of the screen lies outside the
    // widgets.
    EXPECT_EQ(ui.hitTest({0, 0}), nullptr);
}

TEST_F(HitTest, RectsArePlacedFromTheirParentsCentre) {
    GameObject* root = layer("Canvas");
    GameObject* outer = panel("Outer", root, {100, -50}, {400, 200});
    GameObject* inner = panel("Inner", outer, {150, 50}, {20, 10});
    const ScreenRect rect = inner->GetComponent<UiRect>()->screenRect();
    // Outer is centred at (640 + 100, 360 - 50) = (740, 310), and Inner at (740 + 150, 310 + 50) =
    // (890, 360). Half of its 20 by 10 to each side gives the two corners below.
    EXPECT_EQ(rect.centre(), Vec2(890, 360));
    EXPECT_EQ(rect.min, Vec2(880, 355));
    EXPECT_EQ(rect.max, Vec2(900, 365));
    EXPECT_EQ(ui.hitTest({899, 364}), inner);
    EXPECT_EQ(ui.hitTest({901, 364}), outer);
}

TEST_F(HitTest, ARectKnowsItsScreenPositionAndCanBePutAtAScreenOrWorldPoint) {
    GameObject* root = layer("Canvas");
    GameObject* outer = panel("Outer", root, {100, -50}, {400, 200});
    auto* icon = panel("Icon", outer, {150, 50}, {20, 10})->GetComponent<UiRect>();
    EXPECT_EQ(icon->screenPosition(), Vec2(890, 360));
    icon->setScreenPosition({100, 100});
    EXPECT_EQ(icon->anchoredPosition, Vec2(-640, -210)) << "relative to the parent's centre (740, 310)";
    EXPECT_EQ(icon->screenPosition(), Vec2(100, 100));
    // Outer starts at x = 540, far from this point, and the icon is hit all the same: a plain
    // parent does not clip its children.
    EXPECT_EQ(ui.hitTest({100, 100}), &icon->gameObject());

    GameObject* lens = engine.CreateGameObject("Lens");
    auto* camera = lens->AddComponent<Camera>();
    const Vec3 ahead{0, 0, 10}; // straight ahead: the screen's centre
    EXPECT_EQ(icon->anchoredPositionOver(ahead, *camera), Vec2(640, 360) - Vec2(740, 310));
    // The offset is (-100, 50), which added to the parent's centre (740, 310) gives the centre of
    // the screen again.
    icon->anchoredPosition = icon->anchoredPositionOver(ahead, *camera);
    EXPECT_EQ(icon->screenPosition(), kCentre);
}

TEST_F(HitTest, LayersListsEveryLayerShownOrNot) {
    GameObject* menu = layer("Menu", 0);
    GameObject* pause = layer("Pause", 2);
    layer("Nested", 0, menu);
    pause->SetActive(false);
    const std::vector<Canvas*> layers = ui.layers();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0]->gameObject().path(), "Menu");
    // Nested was created after Pause but is listed before it, right behind the layer it sits in.
    EXPECT_EQ(layers[1]->gameObject().path(), "Menu/Nested");
    EXPECT_EQ(layers[2]->gameObject().path(), "Pause");
    EXPECT_TRUE(layers[1]->isVisible());
    EXPECT_FALSE(layers[2]->isVisible());
    menu->GetComponent<Canvas>()->setEnabled(false);
    EXPECT_FALSE(layers[1]->isVisible()) << "a hidden layer hides the layers inside it";
}

TEST_F(HitTest, APointOffTheScreenHitsNothingEvenWhereAWidgetIsLaidOut) {
    GameObject* wide = panel("Wide", layer("Canvas"), {0, 0}, {20000, 20000});
    EXPECT_EQ(ui.hitTest(kCentre), wide);
    // Wide reaches from -9360 to 10640 across and from -9640 to 10360 in height, so each of these
    // points lies on it. Two of them, at x = -1 and y = 721, are just one unit past the edge of
    // the screen.
    for (const Vec2 off : {Vec2(4960, 380), Vec2(-1, 360), Vec2(640, 721), Vec2(640, -300)}) {
        SCOPED_TRACE(::testing::Message() << off.x << ", " << off.y);
        EXPECT_EQ(ui.hitTest(off), nullptr);
    }
}

TEST_F(HitTest, AScrollViewClipsItsContentToItsViewport) {
    GameObject* root = layer("Canvas");
    GameObject* back = panel("Back", root, {0, 0}, {1280, 720});
    GameObject* view = panel("View", root, {0, 0}, {400, 200});
    GameObject* viewport = panel("Viewport", view, {0, 0}, {300, 200});
    GameObject* content = panel("Content", viewport, {0, 0}, {1200, 200});
    GameObject* inside = panel("Inside", content, {0, 0}, {50, 50});
    panel("Outside", content, {400, 0}, {50, 50});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->GetComponent<UiRect>();
    scroll->viewport = viewport->GetComponent<UiRect>();

    // Measured from the centre, Inside reaches 25 to the side, the viewport 150, the view 200 and
    // Content 600. So 120 is on Content, 180 is past the viewport but still on the view, and 400
    // is on Content's rect but clipped away.
    EXPECT_EQ(ui.hitTest(kCentre), inside);
    EXPECT_EQ(ui.hitTest(kCentre + Vec2(400, 0)), back) << "scrolled out of the viewport: not touched";
    EXPECT_EQ(ui.hitTest(kCentre + Vec2(120, 0)), content);
    EXPECT_EQ(ui.hitTest(kCentre + Vec2(180, 0)), view) << "the view's own frame outside its viewport";

    // The clip edge moves from 150 out to the view's 200, so 180 now lands on Content while 400
    // stays cut off.
    scroll->viewport = Ref<UiRect>{};
    EXPECT_EQ(ui.hitTest(kCentre + Vec2(180, 0)), content) << "without a viewport the view's rect clips";
    EXPECT_EQ(ui.hitTest(kCentre + Vec2(400, 0)), back);
}

} // namespace
} // namespace furrow::testing
