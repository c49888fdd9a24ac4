#pragma once
// The UI state service: the layout's screen (the engine's Screen), hit-testing of screen points, and the
// pointer events of the frame. Clicks, pointer presses and drags are queued by scripts and delivered in the
// UI phase of the frame, in the order they were queued; events queued while that phase runs wait for the next
// frame.
//
// When the engine has an input service, the UI phase then reads the frame's touches and mouse and
// turns them into the same pointer events, delivered on the same path as queued ones: finger n is
// pointer n (a script's default pointer 0 is the first finger), Began presses, Moved moves, Ended
// releases and Canceled lets go without a click. The mouse's primary button is pointer
// kMousePointer, read only in frames without touches (it follows a finger then, and would repeat
// its gesture). Every finger is a pointer of its own, so a finger can hold one control while
// another taps or drags; a second pointer never takes over a drag another pointer is making.
//
// Hit-testing: a screen point hits the topmost graphic (Image or Text) that is enabled, marked as a
// raycast target, on an active object with a UiRect containing the point, below a visible canvas
// and below no canvas group that lets touches through. A point off the screen hits nothing, and a
// scroll view clips what lies in its viewport (or is its content): there a point outside the
// viewport's rect hits nothing of it. "Topmost" means the highest sorting order
// of its layer; within equal orders the later one in hierarchy order (depth first, roots in
// creation order), as later widgets are drawn over earlier ones.
//
// Pointer gestures follow the usual rules: the pointer-down goes to the first object up from the
// hit that handles it; a release clicks when the click handler under the release point is the
// object that was pressed; moving the pressed pointer farther than the drag threshold begins a drag
// of the first object up from the press that handles drags, and a drag that belongs to another
// object than the pressed one cancels the click (a finger scrolling a list does not press the
// button it started on). Releasing a drag drops it: after the pointer-up and the click, the first
// object up from the release point with a drop handler hears OnDrop, then the dragged object
// hears OnEndDrag.

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Service.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/ScreenRect.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

class Behaviour;
class Canvas;
class GameObject;
class Selectable;

struct UiSettings {
    /// How far a pressed pointer moves, in pixels, before it drags.
    float dragThreshold = 10;
};

/// A button or toggle that a touch on its centre would press now.
struct PressableWidget {
    Selectable* widget = nullptr;
    std::string path;
    /// The text of the first label on or below the widget; empty when it has none.
    std::string label;
};

/// An on-screen control a touch at its centre reaches now: buttons, toggles, pedals, arrows,
/// sticks and touch areas.
struct ScreenControl {
    Behaviour* control = nullptr;
    std::string path;
    std::string label; // the text of the first label on or below it; empty when it has none
    ScreenRect rect;
    bool interactable = true;
};

class InputService;

class UiService final : public Service {
public:
    /// The pointer id of the mouse; fingers use their finger ids (0 and up).
    static constexpr int kMousePointer = -1;

    explicit UiService(Engine& engine)
        : Service(engine) {}

    [[nodiscard]] const UiSettings& settings() const noexcept { return settings_; }
    /// Refuses (with one error) a negative drag threshold.
    void configure(const UiSettings& settings);
    /// The engine's Screen, which the cameras share.
    [[nodiscard]] Vec2 screenSize() const noexcept;
    [[nodiscard]] ScreenRect screenRect() const noexcept { return {{0, 0}, screenSize()}; }

    // Queued input, delivered in the UI phase.
    /// Clicks the widgets on `object` as a touch would, without hit-testing: nothing happens when
    /// the object is inactive, below no visible layer, or its widgets are disabled or not
    /// interactable (traced as "click-ignored" with the reason).
    void click(GameObject& object);
    void click(Selectable& widget);
    /// Clicks the object at this path; false, with one error, when no object there has a widget
    /// that takes clicks.
    bool click(std::string_view path);
    void pointerDown(Vec2 point, int pointerId = 0);
    /// Moves the pointer; a pressed pointer that moves far enough starts a drag.
    void pointerMove(Vec2 point, int pointerId = 0);
    void pointerUp(Vec2 point, int pointerId = 0);
    /// Begins a drag at once, of what the pressed pointer (or, if none, the point) is over.
    void beginDrag(Vec2 point, int pointerId = 0);
    void drag(Vec2 point, int pointerId = 0);
    void endDrag(Vec2 point, int pointerId = 0);
    [[nodiscard]] std::size_t pendingEvents() const noexcept { return queue_.size(); }

    // Queries of the current state.
    /// The object of the topmost graphic at `point`, or null.
    [[nodiscard]] GameObject* hitTest(Vec2 point) const;
    /// Active, below at least one canvas, every canvas above enabled and no canvas group above
    /// letting touches through: a widget here could be touched if nothing covers it.
    [[nodiscard]] bool isReachable(const GameObject& object) const;
    /// Every layer of the scene, shown or not, in hierarchy order.
    [[nodiscard]] std::vector<Canvas*> layers() const;
    /// Buttons and toggles that would act on a touch at their centre now, in hierarchy order.
    [[nodiscard]] std::vector<PressableWidget> pressableWidgets() const;
    /// Every control (a widget or touch area taking presses or clicks) that a touch at its centre
    /// would reach now, interactable or not, in hierarchy order.
    [[nodiscard]] std::vector<ScreenControl> screenControls() const;

    /// The selected widget's object: set by a press on a widget that takes presses (the first
    /// Selectable up from what is hit, interactable), cleared by any other press; it stays selected
    /// after the release. Null when none, or once it is gone.
    [[nodiscard]] GameObject* selectedObject() const noexcept { return selected_.get(); }
    void setSelectedObject(GameObject* object) noexcept { selected_ = object; }

    void beforeUpdate() override;

private:
    enum class EventKind { Click, Down, Move, Up, Cancel, BeginDrag, Drag, EndDrag };
    struct QueuedEvent {
        EventKind kind = EventKind::Click;
        Vec2 point{0, 0};
        int pointerId = 0;
        Ref<GameObject> target;
    };
    struct Pointer {
        Vec2 position{0, 0};
        Vec2 pressPosition{0, 0};
        Ref<GameObject> pressed;
        Ref<GameObject> dragTarget;
        bool down = false;
        bool dragging = false;
    };

    void queue(EventKind kind, Vec2 point, int pointerId, GameObject* target = nullptr);
    void deliver(const QueuedEvent& event);
    void deliverDevices(const InputService& input);
    /// Delivers a device event; one for a pointer whose press the UI never saw is dropped.
    void deliverFromDevice(EventKind kind, Vec2 point, int pointerId);
    void press(Pointer& pointer, Vec2 point, int pointerId);
    /// The selection a press on `hit` makes.
    void select(GameObject* hit);
    void move(Pointer& pointer, Vec2 point, int pointerId);
    void release(Pointer& pointer, Vec2 point, int pointerId, bool mayClick = true);
    [[nodiscard]] bool draggedByOtherPointer(const GameObject* target, int pointerId) const;
    void startDrag(Pointer& pointer, int pointerId);
    /// Sends pointer-up to the pressed object, which then can no longer be clicked by this pointer.
    void letGo(Pointer& pointer, const PointerEventData& data);
    void dragTo(Pointer& pointer, Vec2 point, int pointerId);
    void finishDrag(Pointer& pointer, int pointerId);
    void clickObject(GameObject* object, const PointerEventData& data);
    [[nodiscard]] PointerEventData eventData(const Pointer& pointer, Vec2 delta, int pointerId) const;

    UiSettings settings_;
    std::vector<QueuedEvent> queue_;
    std::map<int, Pointer> pointers_;
    Ref<GameObject> selected_;
    // The mouse as the UI last read it, to turn its state into presses, moves and releases.
    bool mouseHeld_ = false;
    Vec2 mousePosition_{0, 0};
};

} // namespace furrow
