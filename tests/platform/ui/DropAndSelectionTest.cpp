// Drops, the selected widget and the objects a pointer event names.

#include "UiFixture.h"

#include "platform/ui/PointerHandlers.h"

#include <fmt/format.h>

namespace furrow::testing {
namespace {

/// Writes every pointer event it gets, with the objects the event names.
class DropGestureRecorder final : public Behaviour,
                                  public IPointerDownHandler,
                                  public IPointerUpHandler,
                                  public IPointerClickHandler,
                                  public IBeginDragHandler,
                                  public IDragHandler,
                                  public IDropHandler,
                                  public IEndDragHandler {
    // The events pointer must be set before the first pointer event arrives, since note() writes
    // through it without a check.
    FURROW_CLASS(DropGestureRecorder, Behaviour)
    std::vector<std::string>* events = nullptr;
    void OnPointerDown(const PointerEventData& d) override { note("down", d); }
    void OnPointerUp(const PointerEventData& d) override { note("up", d); }
    void OnPointerClick(const PointerEventData& d) override { note("click", d); }
    void OnBeginDrag(const PointerEventData& d) override { note("begin", d); }
    void OnDrag(const PointerEventData& d) override { note("drag", d); }
    void OnDrop(const PointerEventData& d) override { note("drop", d); }
    void OnEndDrag(const PointerEventData& d) override { note("end", d); }

private:
    void note(const char* what, const PointerEventData& d) {
        // No object is being dragged at the time of the press, so it is written as "down Card
        // (dragging nothing)". Once the drag has begun the lines read like "up Card (dragging
        // Card)".
        events->push_back(fmt::format("{} {} (dragging {})", what, gameObject().name(),
                                      d.pointerDrag ? d.pointerDrag->name() : "nothing"));
    }
};
FURROW_REGISTER(DropGestureRecorder)

/// Only takes drops.
class DropZone final : public Behaviour, public IDropHandler {
    FURROW_CLASS(DropZone, Behaviour)
    std::vector<std::string>* events = nullptr;
    // Relies on pointerDrag being set for a drop. The class handles nothing but drops, so presses
    // and moves over its object leave no line in the list.
    void OnDrop(const PointerEventData& d) override {
        events->push_back(fmt::format("drop on {} of {}", gameObject().name(), d.pointerDrag->name()));
    }
};
FURROW_REGISTER(DropZone)

class DropAndSelectionTest : public UiFixture {
protected:
    // The card covers 100 units to each side of the centre and Bin covers 300 to 500 to the right,
    // so they do not overlap. Both write to one list, which keeps the order of events across the
    // two objects visible.
    DropAndSelectionTest() {
        root = layer("Canvas");
        card = panel("Card", root, {0, 0}, {200, 200});
        card->AddComponent<DropGestureRecorder>()->events = &events;
        GameObject* bin = panel("Bin", root, {400, 0}, {200, 200});
        bin->AddComponent<DropZone>()->events = &events;
    }

    std::vector<std::string> events;
    GameObject* root = nullptr;
    GameObject* card = nullptr;
};

TEST_F(DropAndSelectionTest, ADropComesAfterThePointerUpAndClickAndBeforeTheEndOfTheDrag) {
    ui.pointerDown(kCentre);
    // A move of 30 is enough to begin a drag, and this first move gives a "begin" line but no
    // "drag" line. The release is still over the card, so the card gets both a click and the drop
    // of itself.
    ui.pointerMove(kCentre + Vec2(30, 0));
    ui.pointerUp(kCentre + Vec2(30, 0));
    engine.runFrame();
    const std::vector<std::string> expected = {
        "down Card (dragging nothing)", "begin Card (dragging Card)", "up Card (dragging Card)",
        "click Card (dragging Card)",   "drop Card (dragging Card)",  "end Card (dragging Card)",
    };
    EXPECT_EQ(events, expected);
}

TEST_F(DropAndSelectionTest, ADragLetGoOverAnotherObjectDropsOnItWithTheDraggedObject) {
    ui.pointerDown(kCentre);
    // The first move leaves the card and starts the drag. The second is already over Bin.
    ui.pointerMove(kCentre + Vec2(200, 0));
    ui.pointerMove(kCentre + Vec2(400, 0));
    ui.pointerUp(kCentre + Vec2(400, 0));
    engine.runFrame();
    // Guards the index below: with fewer than two entries, size() - 2 would wrap round to a huge
    // value.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[events.size() - 2], "drop on Bin of Card");
    EXPECT_EQ(events.back(), "end Card (dragging Card)");

    events.clear();
    ui.beginDrag(kCentre);
    ui.endDrag(kCentre + Vec2(400, 0));
    engine.runFrame();
    EXPECT_EQ(events[events.size() - 2], "drop on Bin of Card") << "a scripted drag drops too";
}

TEST_F(DropAndSelectionTest, APressSelectsAnInteractableWidgetAndAnyOtherPressClearsIt) {
    Button* play = button("Play", root, {-400, 0});
    Button* locked = button("Locked", root, {-400, 250});
    locked->interactable = false;
    const Vec2 playAt = kCentre + Vec2(-400, 0);

    ui.pointerDown(playAt);
    ui.pointerUp(playAt);
    engine.runFrame();
    EXPECT_EQ(ui.selectedObject(), &play->gameObject()) << "it stays selected after the release";

    ui.pointerDown(kCentre + Vec2(-400, 250));
    engine.runFrame();
    EXPECT_EQ(ui.selectedObject(), nullptr) << "a widget that is not interactable is not selected";
    // Ends the press on Locked, so that the next one is a press of its own.
    ui.pointerUp(kCentre + Vec2(-400, 250));

    // Play is pressed again to give the press on the card a selection to clear. After Locked the
    // selection is already null, and the last check would pass without proving anything. The
    // events are handled in the order they were queued, all within one frame.
    ui.pointerDown(playAt);
    ui.pointerUp(playAt);
    ui.pointerDown(kCentre); // the card is no widget
    engine.runFrame();
    EXPECT_EQ(ui.selectedObject(), nullptr);
}

} // namespace
} // namespace furrow::testing
