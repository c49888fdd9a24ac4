// Touches and the mouse of the input service reaching the UI.

#include "UiFixture.h"

#include "platform/input/InputService.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/ScrollRect.h"

#include <fmt/format.h>

namespace furrow::testing {
namespace {

/// Writes every drag event it gets as "kind by pointer".
class DragRecorder final : public Behaviour,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
    FURROW_CLASS(DragRecorder, Behaviour)
    std::vector<std::string> events;
    void OnBeginDrag(const PointerEventData& d) override { note("begin", d); }
    void OnDrag(const PointerEventData& d) override { note("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { note("end", d); }

private:
    // For a touch the pointer id is the finger's id, so the lines show which finger owns a drag.
    void note(const char* what, const PointerEventData& d) {
        events.push_back(fmt::format("{} by {}", what, d.pointerId));
    }
};
FURROW_REGISTER(DragRecorder)

/// Notes the pointer of every click it gets.
class ClickRecorder final : public Behaviour, public IPointerClickHandler {
    FURROW_CLASS(ClickRecorder, Behaviour)
    std::vector<int> pointers;
    void OnPointerClick(const PointerEventData& d) override { pointers.push_back(d.pointerId); }
};
FURROW_REGISTER(ClickRecorder)

class TouchInputTest : public UiFixture {
protected:
    // Play reaches 100 pixels to either side of the centre. An offset of 60 is therefore still on
    // it, while 200 or 300 is off it.
    TouchInputTest() {
        root = layer("Canvas");
        play = button("Play", root, {0, 0}, {200, 100});
        play->onClick.AddListener([this] { ++playClicks; });
    }

    /// Taps with finger `id` from `from` to `to`, a frame for each change, and a frame after.
    void tap(int id, Vec2 from, Vec2 to, bool cancel = false) {
        input.beginTouch(id, from);
        engine.runFrame();
        // A move is sent only when there is one, so a tap in place is just a begin and an end.
        if (to != from) {
            input.moveTouch(id, to);
            engine.runFrame();
        }
        if (cancel) {
            input.cancelTouch(id);
        } else {
            // No position is given, so the finger lifts where it last was.
            input.endTouch(id);
        }
        engine.runFrames(2);
    }

    // Bound from the base fixture's engine, so the tests feed the same service that the UI reads
    // its touches from.
    InputService& input = engine.service<InputService>();
    GameObject* root = nullptr;
    Button* play = nullptr;
    int playClicks = 0;
};

TEST_F(TouchInputTest, ATouchClicksWhenItBeginsAndEndsOnTheButton) {
    struct Case {
        const char* name;
        Vec2 from, to;
        bool cancel;
        int clicks;
    };
    const Case cases[] = {
        {"still on the button", kCentre, kCentre, false, 1},
        {"sliding within the button", kCentre, kCentre + Vec2(60, 0), false, 1},
        {"sliding off the button", kCentre, kCentre + Vec2(200, 0), false, 0},
        {"beginning off the button and sliding onto it", kCentre + Vec2(200, 0), kCentre, false, 0},
        {"cancelled by the system", kCentre, kCentre, true, 0},
    };
    for (const Case& c : cases) {
        playClicks = 0;
        // The trace keeps growing over the cases, unlike the counter reset above, so each case is
        // measured by the difference.
        const std::size_t tracedBefore = traced("click").size();
        tap(0, c.from, c.to, c.cancel);
        EXPECT_EQ(playClicks, c.clicks) << c.name << " (the mouse follows the finger and adds no click)";
        EXPECT_EQ(traced("click").size() - tracedBefore, static_cast<std::size_t>(c.clicks)) << c.name;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TouchInputTest, ATouchFasterThanAFrameStillClicksOnce) {
    // Begin and end arrive before a single frame has run. Neither may be lost or merged away, and
    // the finger's id need not be 0.
    input.beginTouch(4, kCentre);
    input.endTouch(4);
    engine.runFrames(3);
    EXPECT_EQ(playClicks, 1);
}

TEST_F(TouchInputTest, TheMousePrimaryButtonClicksAsPointerMinusOne) {
    // Sits on the same object as the button, and both get the click: the button counts it and the
    // recorder notes which pointer made it.
    auto* clicks = play->gameObject().AddComponent<ClickRecorder>();
    input.setMousePosition(kCentre);
    input.pressMouseButton(1); // only the primary button presses widgets
    input.releaseMouseButton(1);
    engine.runFrames(2);
    EXPECT_EQ(playClicks, 0);

    input.pressMouseButton(0);
    engine.runFrame();
    EXPECT_EQ(playClicks, 0) << "a press alone does not click";
    input.releaseMouseButton(0);
    engine.runFrames(2);
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(clicks->pointers, std::vector<int>{UiService::kMousePointer});

    input.pressMouseButton(0);
    engine.runFrame();
    // The mouse moves and releases before the next frame, and the release counts at the new
    // position, 300 pixels from the centre and off the button.
    input.setMousePosition(kCentre + Vec2(300, 0));
    input.releaseMouseButton(0);
    engine.runFrames(2);
    EXPECT_EQ(playClicks, 1) << "released away from the button";
}

TEST_F(TouchInputTest, ATouchOnAnInactivePanelDoesNothing) {
    GameObject* dialog = panel("Dialog", root, {0, 0}, {600, 400});
    auto* close = button("Close", dialog, {0, 0}, {200, 100});
    auto* trigger = dialog->AddComponent<EventTrigger>();
    auto* probe = engine.CreateGameObject("Probe")->AddComponent<UiProbe>();
    trigger->pointerDown.calls.push_back({&probe->gameObject(), "UiProbe", "Hit", {}});
    int closeClicks = 0;
    close->onClick.AddListener([&] { ++closeClicks; });
    // Hiding the dialog takes its Close button out of reach too, as well as the dialog's own
    // trigger. Both cover the spot that is tapped next.
    dialog->SetActive(false);

    tap(0, kCentre, kCentre);
    EXPECT_EQ(closeClicks, 0);
    EXPECT_EQ(probe->hits, 0);
    EXPECT_TRUE(traced("click-ignored").empty()) << "nothing was pressed, so nothing was refused";
    EXPECT_EQ(playClicks, 1) << "the button under the inactive panel takes the touch";
    EXPECT_TRUE(log.lines().empty());
}

class TouchScrollTest : public TouchInputTest {
protected:
    // Builds a 720 pixel wide view over 2160 pixel content, with the recorder on the same object
    // as the scroll view so that both get its drag events.
    TouchScrollTest() {
        // Play lies at the centre as well, so it is switched off to leave that spot to the view
        // and Level1.
        play->gameObject().SetActive(false);
        GameObject* view = panel("Levels", root, {0, 0}, {720, 400});
        scroll = view->AddComponent<ScrollRect>();
        drags = view->AddComponent<DragRecorder>();
        GameObject* pages = engine.CreateGameObject("Pages", &view->transform());
        content = pages->AddComponent<UiRect>();
        content->size = {2160, 400};
        scroll->content = content;
        scroll->vertical = false;
        // Without inertia the content stays exactly where the finger leaves it, so the positions
        // can be checked after the release.
        scroll->inertia = false;
        level = button("Level1", pages, {0, 0}, {200, 200});
        level->onClick.AddListener([this] { ++levelClicks; });
    }
    ScrollRect* scroll = nullptr;
    DragRecorder* drags = nullptr;
    UiRect* content = nullptr;
    Button* level = nullptr;
    int levelClicks = 0;
};

TEST_F(TouchScrollTest, AFingerMovingPastTheThresholdDragsTheViewAndDoesNotClickTheButton) {
    input.beginTouch(0, kCentre);
    engine.runFrame();
    input.moveTouch(0, kCentre + Vec2(-5, 0)); // below the threshold
    engine.runFrame();
    EXPECT_TRUE(drags->events.empty());
    // The drag begins here, 30 pixels from the press, and the content does not move yet. The next
    // move goes from -30 to -150, which is the single drag event and shifts the content by -120.
    input.moveTouch(0, kCentre + Vec2(-30, 0));
    engine.runFrame();
    input.moveTouch(0, kCentre + Vec2(-150, 40));
    engine.runFrame();
    input.endTouch(0);
    engine.runFrames(2);

    EXPECT_EQ(drags->events, (std::vector<std::string>{"begin by 0", "drag by 0", "end by 0"}));
    EXPECT_EQ(levelClicks, 0) << "the drag belongs to the scroll view";
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -120);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

TEST_F(TouchScrollTest, AFingerLiftedFarFromItsPressDragsInsteadOfClicking) {
    input.beginTouch(0, kCentre);
    engine.runFrame();
    // The finger lifts 80 pixels away without a move in between. That jump alone passes the
    // threshold, so a drag begins and ends, with no drag event between them and no click.
    input.endTouch(0, kCentre + Vec2(-80, 0));
    engine.runFrames(2);
    EXPECT_EQ(drags->events, (std::vector<std::string>{"begin by 0", "end by 0"}));
    EXPECT_EQ(levelClicks, 0);
}

TEST_F(TouchScrollTest, ASecondFingerNeverTakesOverTheFirstFingersDrag) {
    input.beginTouch(0, kCentre);
    input.beginTouch(1, kCentre + Vec2(50, 0));
    engine.runFrame();
    input.moveTouch(0, kCentre + Vec2(-40, 0));
    engine.runFrame();
    // Finger 1 travels 150 pixels, from 50 right of the centre to 100 left of it. That is far past
    // the threshold, yet it adds no event, because the view already belongs to finger 0.
    input.moveTouch(1, kCentre + Vec2(-100, 0)); // slides too, while the view is dragged by finger 0
    engine.runFrame();
    input.endTouch(1);
    engine.runFrame();
    input.endTouch(0);
    engine.runFrames(2);

    EXPECT_EQ(drags->events, (std::vector<std::string>{"begin by 0", "end by 0"}));
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0) << "finger 0 crossed the threshold and stopped there";
    EXPECT_EQ(levelClicks, 0) << "finger 1 slid away from the button it pressed, finger 0 dragged";
}

TEST_F(TouchInputTest, OneFingerHoldsAControlWhileAnotherTaps) {
    auto* probe = engine.CreateGameObject("Probe")->AddComponent<UiProbe>();
    GameObject* rope = panel("RopeDown", root, {400, 0});
    auto* trigger = rope->AddComponent<EventTrigger>();
    trigger->pointerDown.calls.push_back({&probe->gameObject(), "UiProbe", "SetFlag", StoredArg(true)});
    trigger->pointerUp.calls.push_back({&probe->gameObject(), "UiProbe", "SetFlag", StoredArg(false)});

    input.beginTouch(0, kCentre + Vec2(400, 0));
    engine.runFrame();
    // The tap runs three frames while finger 0 stays down. Each pointer keeps its own press, so
    // the other finger's release must not run the held control's release call.
    tap(1, kCentre, kCentre);
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(probe->flags, std::vector<bool>{true}) << "the held control stays held";
    input.endTouch(0);
    engine.runFrame();
    EXPECT_EQ(probe->flags, (std::vector<bool>{true, false}));
}

TEST_F(TouchInputTest, ScriptedEventsAndRealTouchesShareOnePointer) {
    ui.pointerDown(kCentre); // pointer 0, as a script presses
    engine.runFrame();
    // A pointer can hold one press at a time, so the new one first releases the old. That release
    // happens at the scripted position over Play, which makes it a click.
    input.beginTouch(0, kCentre + Vec2(300, 0)); // finger 0 presses elsewhere: the scripted press ends
    engine.runFrame();
    EXPECT_EQ(playClicks, 1) << "the scripted press was released where it was, over the button";
    // The finger lifts 300 pixels from the centre, away from Play, so the count stays at one.
    input.endTouch(0);
    engine.runFrames(2);
    EXPECT_EQ(playClicks, 1);
}

} // namespace
} // namespace furrow::testing
