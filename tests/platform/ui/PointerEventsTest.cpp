/*
 * Feeds simulated pointer input to the UI service and checks which components hear of it, in what
 * order and with what positions. Input comes either as raw down, move and up, where a drag starts
 * only past a movement threshold, or as scripted drag calls that skip the threshold. The first
 * fixture puts a recording component on a large pad, and the event trigger tests bind calls by
 * name to a probe instead. The second fixture builds a scroll view with a button inside, so that
 * press and drag compete. Tests run at least one frame after the input before they read the
 * results.
 */
#include "UiFixture.h"

#include "platform/ui/EventTrigger.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/ScrollRect.h"

#include <fmt/format.h>

namespace furrow::testing {
namespace {

/// Writes every pointer event it gets as one line.
class GestureRecorder final : public Behaviour,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IPointerClickHandler,
                              public IBeginDragHandler,
                              public IDragHandler,
                              public IEndDragHandler {
    FURROW_CLASS(GestureRecorder, Behaviour)
    std::vector<std::string> events;
    void OnPointerDown(const PointerEventData& d) override { note("down", d); }
    void OnPointerUp(const PointerEventData& d) override { note("up", d); }
    void OnPointerClick(const PointerEventData& d) override { note("click", d); }
    void OnBeginDrag(const PointerEventData& d) override { note("begin", d); }
    void OnDrag(const PointerEventData& d) override { note("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { note("end", d); }

private:
    // Position, movement since the last event and press point go into one string, so a single
    // vector comparison checks order and values together. Whole coordinates print without a
    // decimal point, hence "640,360" in the expected lines.
    void note(const char* what, const PointerEventData& d) {
        events.push_back(fmt::format("{} at {},{} delta {},{} from {},{}", what, d.position.x, d.position.y,
                                     d.delta.x, d.delta.y, d.pressPosition.x, d.pressPosition.y));
    }
};
FURROW_REGISTER(GestureRecorder)

class PointerEventsTest : public UiFixture {
protected:
    PointerEventsTest() {
        root = layer("Canvas");
        // Centred on 640, 360 and 400 wide and high, the pad covers x 440 to 840 and y 160 to 560.
        // The points used with the recorder lie inside it.
        pad = panel("Pad", root, {0, 0}, {400, 400});
        recorder = pad->AddComponent<GestureRecorder>();
    }
    GameObject* root = nullptr;
    GameObject* pad = nullptr;
    GestureRecorder* recorder = nullptr;
};

TEST_F(PointerEventsTest, ATouchThatMovesIsDownBeginDragsUpClickEnd) {
    ui.pointerDown({640, 360});
    ui.pointerMove({645, 360}); // below the threshold: no drag yet
    // 20 pixels from the press is past the threshold, 5 was not. The begin event reports this
    // position with a zero delta, while the press point stays at 640, 360.
    ui.pointerMove({660, 360});
    engine.runFrame();
    ui.pointerMove({700, 380});
    ui.pointerUp({700, 380});
    engine.runFrame();

    // The drag delta is 700 - 660 = 40 and 380 - 360 = 20, counted from where the drag began. The
    // pad handles both press and drag, so the press is not cancelled and the click still comes,
    // between up and end.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{
                                    "down at 640,360 delta 0,0 from 640,360",
                                    "begin at 660,360 delta 0,0 from 640,360",
                                    "drag at 700,380 delta 40,20 from 640,360",
                                    "up at 700,380 delta 0,0 from 640,360",
                                    "click at 700,380 delta 0,0 from 640,360",
                                    "end at 700,380 delta 0,0 from 640,360",
                                }));
}

TEST_F(PointerEventsTest, ScriptedDragReachesTheHandlerInOrder) {
    ui.beginDrag({600, 300});
    ui.drag({610, 300});
    ui.drag({630, 310});
    // Ending a scripted drag first sends one more drag at the final position, here with a zero
    // delta because the pointer was already there, and then the end.
    ui.endDrag({630, 310});
    engine.runFrame();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{
                                    "begin at 600,300 delta 0,0 from 600,300",
                                    "drag at 610,300 delta 10,0 from 600,300",
                                    "drag at 630,310 delta 20,10 from 600,300",
                                    "drag at 630,310 delta 0,0 from 600,300",
                                    "end at 630,310 delta 0,0 from 600,300",
                                }));
}

TEST_F(PointerEventsTest, DragWithoutABeginIsOneWarningAndNothingElse) {
    ui.drag({610, 300});
    engine.runFrame();
    EXPECT_TRUE(recorder->events.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
}

TEST_F(PointerEventsTest, EventsReachTheFirstHandlerUpTheHierarchy) {
    GameObject* icon = panel("Icon", pad, {0, 0}, {50, 50});
    ui.pointerDown(kCentre);
    engine.runFrame();
    ASSERT_EQ(recorder->events.size(), 1u) << "the icon has no handler, its parent pad does";
    // From here on the icon is the first handler found under the pointer, while the press still
    // belongs to the pad. A click needs both to be the same object.
    icon->AddComponent<GestureRecorder>();
    ui.pointerUp(kCentre);
    engine.runFrame();
    EXPECT_EQ(recorder->events.size(), 2u)
        << "the release goes to the pressed pad; no click, the icon is under it now";
    EXPECT_EQ(recorder->events.back().substr(0, 2), "up");
}

TEST_F(PointerEventsTest, ADisabledOrInactiveHandlerGetsNothing) {
    recorder->setEnabled(false);
    ui.pointerDown(kCentre);
    ui.pointerUp(kCentre);
    // Enabled again before any frame runs, so the test holds only if the handler's state at the
    // moment of the input decides, not its state at the next frame.
    recorder->setEnabled(true);
    pad->SetActive(false);
    ui.beginDrag(kCentre);
    ui.endDrag(kCentre);
    engine.runFrame();
    EXPECT_TRUE(recorder->events.empty());
}

TEST_F(PointerEventsTest, HoldButtonRunsItsPressAndReleaseCalls) {
    auto* probe = engine.CreateGameObject("Probe")->AddComponent<UiProbe>();
    // Centred at x = 940 and 100 wide, this panel starts at 890, clear of the pad that ends at
    // 840, so the recorder takes no part.
    GameObject* water = panel("Water", root, {300, 0});
    auto* trigger = water->AddComponent<EventTrigger>();
    // A stored call names its target object, the component class, the method and the argument. The
    // strings must match the class and a method listed in UiProbe::declare.
    trigger->pointerDown.calls.push_back({&probe->gameObject(), "UiProbe", "SetFlag", StoredArg(true)});
    trigger->pointerUp.calls.push_back({&probe->gameObject(), "UiProbe", "SetFlag", StoredArg(false)});
    ui.pointerDown(kCentre + Vec2(300, 0));
    // Holding for several frames must not repeat the press call, so one flag is expected.
    engine.runFrames(3);
    EXPECT_EQ(probe->flags, std::vector<bool>{true});
    ui.pointerUp(kCentre + Vec2(300, 0));
    engine.runFrame();
    EXPECT_EQ(probe->flags, (std::vector<bool>{true, false}));
}

TEST_F(PointerEventsTest, AnEventTriggerRunsItsDragCallsInTheOrderOfTheGesture) {
    auto* probe = engine.CreateGameObject("Probe")->AddComponent<UiProbe>();
    GameObject* lever = panel("Lever", root, {300, 0});
    auto* trigger = lever->AddComponent<EventTrigger>();
    // Each phase stores its own number, so the order of the numbers is the order of the phases.
    trigger->beginDrag.calls.push_back({&probe->gameObject(), "UiProbe", "SetNumber", StoredArg(1)});
    trigger->drag.calls.push_back({&probe->gameObject(), "UiProbe", "SetNumber", StoredArg(2)});
    trigger->endDrag.calls.push_back({&probe->gameObject(), "UiProbe", "SetNumber", StoredArg(3)});
    const Vec2 at = kCentre + Vec2(300, 0);
    ui.pointerDown(at);
    ui.pointerMove(at + Vec2(5, 0)); // below the threshold: no drag yet
    engine.runFrame();
    EXPECT_TRUE(probe->numbers.empty());
    ui.pointerMove(at + Vec2(30, 0));
    ui.pointerMove(at + Vec2(60, 10));
    ui.pointerUp(at + Vec2(60, 10));
    engine.runFrame();
    // The move past the threshold begins the drag, the next one drags, letting go ends it.
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));
}

class ScrollTest : public UiFixture {
protected:
    ScrollTest() {
        GameObject* view = panel("Levels", layer("Canvas"), {0, 0}, {720, 400});
        scroll = view->AddComponent<ScrollRect>();
        GameObject* pages = engine.CreateGameObject("Pages", &view->transform());
        // The content is three views wide (3 * 720 = 2160) and as high as the view, so there is
        // something to scroll sideways only.
        content = pages->AddComponent<UiRect>();
        content->size = {2160, 400};
        scroll->content = content;
        scroll->vertical = false;
        // The button sits inside the content, so a press at the centre lands on it, while a drag
        // finds its handler further up, on the scroll view.
        level = button("Level1", pages, {0, 0}, {200, 200});
        level->onClick.AddListener([this] { ++clicks; });
    }
    ScrollRect* scroll = nullptr;
    UiRect* content = nullptr;
    Button* level = nullptr;
    int clicks = 0;
};

TEST_F(ScrollTest, ContentFollowsTheDragAlongItsAxisAndTheButtonIsNotPressed) {
    ui.pointerDown(kCentre);
    ui.pointerMove(kCentre + Vec2(-30, 5));
    // The drag began at -30, so this move shifts the content by -150 + 30 = -120. The 35 pixels of
    // vertical movement are dropped because vertical scrolling is off.
    ui.pointerMove(kCentre + Vec2(-150, 40));
    ui.pointerUp(kCentre + Vec2(-150, 40));
    engine.runFrame();
    EXPECT_EQ(clicks, 0) << "the drag belongs to the scroll view, so the press is cancelled";
    // The drag starts where the pointer crossed the threshold, so the content does not jump.
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -120);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

TEST_F(ScrollTest, InertiaGlidesOnAndStopsAndZeroVelocityStopsAtOnce) {
    ui.beginDrag(kCentre);
    for (int i = 1; i <= 5; ++i) {
        ui.drag(kCentre + Vec2(-20.0f * i, 0));
        // A frame after each 20 pixel step gives the movement a duration, from which the scroll
        // view can derive a speed.
        engine.runFrame();
    }
    ui.endDrag(kCentre + Vec2(-100, 0));
    engine.runFrame();
    const float released = content->anchoredPosition.x;
    ASSERT_LT(scroll->velocity().x, 0);
    engine.runFrames(10);
    EXPECT_LT(content->anchoredPosition.x, released);
    // Long enough for the glide to die out completely; the velocity must then be exactly zero, not
    // merely small.
    engine.runSeconds(20);
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0));
    const float rest = content->anchoredPosition.x;
    engine.runFrames(5);
    EXPECT_EQ(content->anchoredPosition.x, rest);

    scroll->setVelocity({-500, 0});
    // Zero replaces the speed set just before, and since no frame ran in between, the content must
    // not have moved at all.
    scroll->setVelocity({0, 0});
    engine.runFrame();
    EXPECT_EQ(content->anchoredPosition.x, rest);
}

TEST_F(ScrollTest, NormalizedPositionRunsFromLeftEdgeToRightEdge) {
    // Hidden width 2160 - 720 = 1440; at x = 720 the content's left edge is on the view's.
    content->anchoredPosition = {720, 0};
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 0);
    content->anchoredPosition = {-720, 0};
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 1);
    // A quarter of the hidden 1440 pixels is 360, so the content goes from 720 at the left edge to
    // 720 - 360 = 360. The y part has no effect, as content and view are both 400 high.
    scroll->setNormalizedPosition({0.25f, 0.9f});
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 360);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0) << "the content is not taller than the view";
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 0.25f);
}

} // namespace
} // namespace furrow::testing
