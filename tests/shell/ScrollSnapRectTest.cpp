/*
 * Runs a ScrollSnapRect inside a real engine and UI service, with clicks and drags sent through
 * the UiService. The fixture builds the view, its pages and the buttons but runs no frame, so a
 * test can still change the set-up before startAt() stores the level and runs the first one. After
 * that, press() and swipe() act on the view and let enough time pass for it to settle. The checks
 * compare the current page and the exact position of the content.
 */
#include "shell/ScrollSnapRect.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"
#include "shell/Preferences.h"

#include <gtest/gtest.h>

#include <string>

namespace furrow {
namespace {

// A 720 x 400 view centred on a 1280 x 720 screen with twelve pages, and page buttons.
class ScrollSnapRectTest : public ::testing::Test {
protected:
    ScrollSnapRectTest() {
        engine.logger().addSink(&log);
        GameObject* canvas = engine.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        view = engine.CreateGameObject("View", &canvas->transform());
        view->AddComponent<UiRect>()->size = {720, 400};
        view->AddComponent<Image>();
        GameObject* contentObject = engine.CreateGameObject("Content", &view->transform());
        content = contentObject->AddComponent<UiRect>();
        for (int i = 1; i <= 12; ++i) {
            // The pages' own size of 300 plays no part in the paging, which follows the 720 width
            // of the view.
            engine.CreateGameObject("Page" + std::to_string(i), &contentObject->transform())
                ->AddComponent<UiRect>()
                ->size = {300, 300};
        }
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
        scroll->inertia = false;
        next = pageButton("Next", canvas, 450);
        prev = pageButton("Prev", canvas, -450);
        snap = view->AddComponent<ScrollSnapRect>();
        // Two fields take the same Next object, so the button that turns the page is also the one
        // that gets hidden on a locked page.
        snap->nextButton = next;
        snap->prevButton = prev;
        snap->nextBtn = next;
    }
    ~ScrollSnapRectTest() override { engine.logger().removeSink(&log); }

    GameObject* pageButton(const std::string& name, GameObject* canvas, float x) {
        GameObject* object = engine.CreateGameObject(name, &canvas->transform());
        object->AddComponent<UiRect>()->anchoredPosition = {x, 0};
        object->AddComponent<Image>();
        object->AddComponent<Button>();
        return object;
    }
    // Levels count from 1 and pages from 0, so level 4 opens page 3. Both values must be stored
    // before the frame runs, because the starting page is chosen in it.
    void startAt(int level, int unlocked) {
        Preferences::Instance().Level(level);
        Preferences::Instance().LevelUnlock(unlocked);
        engine.runFrame();
    }
    // The time after the click lets the movement finish, so the position can be compared exactly.
    void press(GameObject* button) {
        ui.click(*button);
        engine.runSeconds(1.5);
    }
    /// A drag of the view by `dx` pixels over `frames` frames (1/60 s each).
    void swipe(float dx, int frames) {
        const Vec2 start{640, 360};
        ui.beginDrag(start);
        engine.runFrame();
        // The pointer moves in equal steps, 12.5 px each for 150 px over 12 frames. The last step
        // reaches the full distance, so ending the drag adds no jump.
        for (int f = 1; f <= frames; ++f) {
            ui.drag(start + Vec2{dx * static_cast<float>(f) / static_cast<float>(frames), 0});
            engine.runFrame();
        }
        ui.endDrag(start + Vec2{dx, 0});
        engine.runSeconds(2);
    }
    // Where the content sits to show a page: 3960 for page 0, 1800 for page 3 and -3960 for page
    // 11.
    [[nodiscard]] static Vec2 pagePosition(int page) { return {3960 - 720.0f * static_cast<float>(page), 0}; }

    // Declared before the engine and so destroyed after it, which keeps the preference store in
    // place for as long as the components exist.
    Preferences::Scope prefs;
    Engine engine;
    CaptureSink log;
    UiService& ui = engine.service<UiService>();
    GameObject* view = nullptr;
    UiRect* content = nullptr;
    ScrollRect* scroll = nullptr;
    GameObject* next = nullptr;
    GameObject* prev = nullptr;
    ScrollSnapRect* snap = nullptr;
};

TEST_F(ScrollSnapRectTest, OpensOnThePageOfTheStoredLevelAndLogsTheUnlockedCount) {
    startAt(4, 6);
    EXPECT_EQ(snap->currentPage(), 3);
    EXPECT_EQ(content->anchoredPosition, pagePosition(3));
    EXPECT_EQ(content->size, (Vec2{8640, 0}));
    // A page's place inside the content is the negative of the content's position, -1800 against
    // 1800 here, and the two cancel out to centre the page in the view.
    EXPECT_EQ(content->transform().GetChild(3)->GetComponent<UiRect>()->anchoredPosition, -pagePosition(3));
    EXPECT_TRUE(log.contains("Unlock6"));
    EXPECT_EQ(snap->startingPage, 3);
}

// Level 20 would be page 19 and is brought back to 11, the last of the twelve.
TEST_F(ScrollSnapRectTest, AStoredLevelOutsideThePagesOpensOnTheNearestEnd) {
    startAt(20, 13);
    EXPECT_EQ(snap->currentPage(), 11);
    EXPECT_EQ(content->anchoredPosition, pagePosition(11));
}

TEST_F(ScrollSnapRectTest, LevelZeroOpensOnTheFirstPage) {
    startAt(0, 1);
    EXPECT_EQ(snap->currentPage(), 0);
    EXPECT_EQ(content->anchoredPosition, pagePosition(0));
}

// Level 3 opens page 2. Dragging to the left moves on to page 3 and dragging to the right goes
// back. Neither drag passes half a page, so the nearest page alone would not have turned it.
TEST_F(ScrollSnapRectTest, AQuickLongSwipeTurnsThePageAndLandsExactlyOnIt) {
    startAt(3, 12);
    swipe(-150, 12); // 0.2 s
    EXPECT_EQ(snap->currentPage(), 3);
    EXPECT_FALSE(snap->isSnapping());
    EXPECT_EQ(content->anchoredPosition, pagePosition(3));
    EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));

    swipe(150, 12);
    EXPECT_EQ(snap->currentPage(), 2);
    EXPECT_EQ(content->anchoredPosition, pagePosition(2));
}

TEST_F(ScrollSnapRectTest, AShortOrSlowSwipeSnapsBackToTheNearestPage) {
    startAt(3, 12);
    swipe(-80, 12); // 0.2 s but only 80 px
    EXPECT_EQ(snap->currentPage(), 2);
    EXPECT_EQ(content->anchoredPosition, pagePosition(2));

    swipe(-150, 24); // 150 px but 0.4 s
    EXPECT_EQ(snap->currentPage(), 2);
    EXPECT_EQ(content->anchoredPosition, pagePosition(2));

    // The content moves from 2520 to about 2020, which is 220 from page 3 and 500 from page 2.
    swipe(-500, 24); // slow, but past half a page: the nearest page is the next one
    EXPECT_EQ(snap->currentPage(), 3);
    EXPECT_EQ(content->anchoredPosition, pagePosition(3));
}

// Two unlocked levels are pages 0 and 1, so the first press keeps the button and the second,
// landing on page 2, hides it. Going back to unlocked pages does not show it again.
TEST_F(ScrollSnapRectTest, TheNextButtonHidesOnTheFirstLockedPageAndStaysHidden) {
    startAt(1, 2);
    press(next);
    EXPECT_EQ(snap->currentPage(), 1);
    EXPECT_TRUE(next->activeSelf());
    press(next);
    EXPECT_EQ(snap->currentPage(), 2);
    EXPECT_FALSE(next->activeSelf());
    press(prev);
    press(prev);
    EXPECT_EQ(snap->currentPage(), 0);
    EXPECT_EQ(content->anchoredPosition, pagePosition(0));
    EXPECT_FALSE(next->activeSelf());
}

// Page 2 is locked with two levels open, and the button must be hidden without a press.
TEST_F(ScrollSnapRectTest, OpeningOnALockedPageHidesTheNextButtonAtOnce) {
    startAt(3, 2);
    EXPECT_FALSE(next->activeSelf());
}

TEST_F(ScrollSnapRectTest, AViewThatScrollsBothWaysPagesHorizontallyWithAWarning) {
    scroll->vertical = true;
    startAt(1, 1);
    EXPECT_TRUE(
        log.contains("Confusing setting of horizontal/vertical direction. Default set to horizontal."));
    EXPECT_EQ(content->size, (Vec2{8640, 0}));
}

// The page size is now the height of 400, so twelve pages make 4800. Page 0 sits at -(2400 - 200)
// = -2200 and level 2 is one page of 400 further on.
TEST_F(ScrollSnapRectTest, AVerticalViewPagesDownwards) {
    scroll->horizontal = false;
    scroll->vertical = true;
    startAt(2, 1);
    EXPECT_EQ(content->size, (Vec2{0, 4800}));
    EXPECT_EQ(content->anchoredPosition, (Vec2{0, -2200 + 400}));
}

// Eleven icons face twelve pages, so the indicator is switched off as a whole and not shown for
// part of them.
TEST_F(ScrollSnapRectTest, ThePageIndicatorNeedsOneIconPerPage) {
    Sprite on("on");
    Sprite off("off");
    snap->selectedPage = &on;
    snap->unselectedPage = &off;
    GameObject* icons = engine.CreateGameObject("Icons");
    for (int i = 0; i < 11; ++i) {
        engine.CreateGameObject("Icon", &icons->transform())->AddComponent<Image>();
    }
    snap->pageSelectionIcons = &icons->transform();
    startAt(1, 1);
    EXPECT_FALSE(snap->showsPageSelection());
    EXPECT_TRUE(log.contains("Different count of pages and selection icons - will not show page selection"));
}

// One icon lacks an image, but the count still matches, so the indicator stays on. With twelve
// levels unlocked the Next button remains available for the press.
TEST_F(ScrollSnapRectTest, AnIconWithoutAnImageIsNamedAndTheIndicatorStillFollowsThePage) {
    Sprite on("on");
    Sprite off("off");
    snap->selectedPage = &on;
    snap->unselectedPage = &off;
    GameObject* icons = engine.CreateGameObject("Icons");
    for (int i = 0; i < 12; ++i) {
        GameObject* icon = engine.CreateGameObject("Icon", &icons->transform());
        if (i != 4) {
            icon->AddComponent<Image>();
        }
    }
    snap->pageSelectionIcons = &icons->transform();
    startAt(2, 12);
    EXPECT_TRUE(snap->showsPageSelection());
    EXPECT_TRUE(log.contains("Page selection icon at position 4 is missing Image component"));
    EXPECT_EQ(snap->selectedPageIndex(), 1);
    press(next);
    EXPECT_EQ(snap->selectedPageIndex(), 2);
}

TEST_F(ScrollSnapRectTest, WithoutAScrollViewItSaysSoAndStaysOut) {
    // The scroll view is destroyed before the first frame, so the component finds it missing when
    // it starts, logs its path and disables itself.
    engine.Destroy(scroll);
    startAt(1, 1);
    EXPECT_TRUE(log.contains(
        "ScrollSnapRect on 'Canvas/View' needs a ScrollRect with content and a UiRect on its object"));
    EXPECT_FALSE(snap->enabled());
}

} // namespace
} // namespace furrow
