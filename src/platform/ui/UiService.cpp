/*
 * Turns pointer input into calls on the handler components of UI objects. The pointer and click
 * calls only queue events; beforeUpdate delivers that queue first and then the touches or mouse of
 * the input service. Both routes meet in deliver, which keeps a Pointer record per pointer id for
 * as long as it is down or dragging. hitTest finds the topmost object at a point, and the nearest
 * handler from there upwards receives the event. The widget lists use the same hit rules, so they
 * agree with what a touch would reach.
 */
#include "platform/ui/UiService.h"

#include "platform/app/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Guarded.h"
#include "platform/input/InputService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <cmath>
#include <utility>

namespace furrow {

namespace {

/// The live components of `object` that implement Handler, with their Behaviour for re-checking.
template <class Handler>
std::vector<std::pair<Behaviour*, Handler*>> handlersOn(const GameObject& object) {
    // Gathered in full before a handler is called, so execute loops over this list and not over
    // the object's own components.
    std::vector<std::pair<Behaviour*, Handler*>> found;
    for (const auto& component : object.components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (behaviour == nullptr || !behaviour->isActiveAndEnabled()) {
            continue;
        }
        if (auto* handler = dynamic_cast<Handler*>(behaviour)) {
            found.emplace_back(behaviour, handler);
        }
    }
    return found;
}

/// The first object from `hit` upwards with a live Handler.
template <class Handler>
GameObject* handlerObjectFrom(GameObject* hit) {
    // The hit object itself comes first, then its ancestors: a touch on a label inside a button
    // finds the button when the label has no such handler. A null hit gives null.
    for (GameObject* object = hit; object != nullptr; object = object->parent()) {
        if (!handlersOn<Handler>(*object).empty()) {
            return object;
        }
    }
    return nullptr;
}

/// Calls every live Handler on `object`; a handler that throws is reported and the rest still run.
template <class Handler, class Call>
void execute(GameObject* object, std::string_view what, Call call) {
    // Callers pass the result of a lookup straight in, so null simply means that nobody receives
    // this event.
    if (object == nullptr) {
        return;
    }
    for (auto [behaviour, handler] : handlersOn<Handler>(*object)) {
        // An earlier handler of the same event may have switched this one off.
        if (!behaviour->isActiveAndEnabled()) {
            continue;
        }
        guardedCall(object->engine().logger(), what, [&call, target = handler] { call(*target); });
    }
}

// What a subtree inherits from the objects above it. walk takes it by value, so a change made for
// one branch does not reach its siblings.
struct WalkState {
    bool inCanvas = false;
    bool blocksRaycasts = true;
    int sortingOrder = 0;
};

/// Visits the active objects below `object` depth first with the layer state that applies to
/// each; subtrees below a hidden canvas are skipped.
template <class Visit>
void walk(GameObject& object, WalkState state, Visit& visit) {
    if (!object.activeInHierarchy() || object.isDestroyed()) {
        return;
    }
    for (const Canvas* canvas : object.GetComponents<Canvas>()) {
        if (!canvas->isActiveAndEnabled()) {
            return;
        }
        // The outermost canvas sets the order, and a nested one replaces it only with
        // overrideSorting. Below a canvas of order 5, a nested canvas of order 9 stays at 5
        // without the flag and gets 9 with it.
        if (!state.inCanvas || canvas->overrideSorting) {
            state.sortingOrder = canvas->sortingOrder;
        }
        state.inCanvas = true;
    }
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        // The flag is only ever cleared on the way down: a group further below cannot turn
        // raycasts back on.
        if (group->isActiveAndEnabled() && !group->blocksRaycasts) {
            state.blocksRaycasts = false;
        }
    }
    // Parents are visited before their children, and hitTest relies on this to let a child win
    // over its parent at equal order.
    visit(object, state);
    const std::vector<GameObject*> children = object.children();
    for (GameObject* child : children) {
        walk(*child, state, visit);
    }
}

bool isBelow(const GameObject& object, const GameObject& ancestor) noexcept {
    // Starts at the parent, so an object does not count as below itself.
    for (const GameObject* at = object.parent(); at != nullptr; at = at->parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

/// True when a scroll view above `object` clips it away at `point`: the object lies below the
/// view's viewport (or is its content) and the point is outside the viewport's rect, as content
/// scrolled out of sight cannot be touched.
bool clippedByScrollView(const GameObject& object, Vec2 point) {
    for (const GameObject* at = object.parent(); at != nullptr; at = at->parent()) {
        for (const ScrollRect* view : at->GetComponents<ScrollRect>()) {
            const UiRect* area = view->viewRect();
            // This view does not hide the point, but another scroll view on the same object or
            // higher up still may, so the search goes on.
            if (area == nullptr || area->screenRect().contains(point)) {
                continue;
            }
            const UiRect* content = view->content.get();
            // The content is tested separately because it need not be placed below the viewport
            // object. Parts of the view outside both, such as a bar beside the viewport, are not
            // clipped.
            const bool inContent = content != nullptr && (&content->gameObject() == &object ||
                                                          isBelow(object, content->gameObject()));
            if (inContent || isBelow(object, area->gameObject())) {
                return true;
            }
        }
    }
    return false;
}

bool isFinite(Vec2 point) noexcept {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

} // namespace

void UiService::configure(const UiSettings& settings) {
    // Written as a negated range so that NaN, for which each comparison is false, is refused as
    // well. Zero is accepted and makes the first move of a pressed pointer start the drag. On
    // refusal the former settings stay.
    if (!(settings.dragThreshold >= 0 && std::isfinite(settings.dragThreshold))) {
        engine().error("UI settings refused: the drag threshold {} must be a number not below 0",
                       settings.dragThreshold);
        return;
    }
    settings_ = settings;
}

Vec2 UiService::screenSize() const noexcept {
    return engine().service<Screen>().size();
}

void UiService::queue(EventKind kind, Vec2 point, int pointerId, GameObject* target) {
    // A click has no point of its own: deliver takes the position from the target's rect.
    if (kind != EventKind::Click && !isFinite(point)) {
        engine().error("UI pointer event at ({}, {}) refused: not a screen point", point.x, point.y);
        return;
    }
    // Nothing is called here. The handlers run at the next beforeUpdate, in the order in which
    // events were queued.
    queue_.push_back({kind, point, pointerId, target});
}

void UiService::click(GameObject& object) {
    queue(EventKind::Click, {0, 0}, 0, &object);
}

void UiService::click(Selectable& widget) {
    click(widget.gameObject());
}

bool UiService::click(std::string_view path) {
    GameObject* object = engine().findByPath(path);
    // Asks only whether a click handler exists, enabled or not. Whether it can act is decided in
    // clickObject at delivery, so a result of true means queued, not pressed.
    if (object == nullptr || object->GetComponents<IPointerClickHandler>().empty()) {
        engine().error("UI click refused: no {} at '{}'", object ? "button or toggle" : "object", path);
        return false;
    }
    click(*object);
    return true;
}

void UiService::pointerDown(Vec2 point, int pointerId) {
    queue(EventKind::Down, point, pointerId);
}

void UiService::pointerMove(Vec2 point, int pointerId) {
    queue(EventKind::Move, point, pointerId);
}

void UiService::pointerUp(Vec2 point, int pointerId) {
    queue(EventKind::Up, point, pointerId);
}

void UiService::beginDrag(Vec2 point, int pointerId) {
    queue(EventKind::BeginDrag, point, pointerId);
}

void UiService::drag(Vec2 point, int pointerId) {
    queue(EventKind::Drag, point, pointerId);
}

void UiService::endDrag(Vec2 point, int pointerId) {
    queue(EventKind::EndDrag, point, pointerId);
}

GameObject* UiService::hitTest(Vec2 point) const {
    if (!screenRect().contains(point)) {
        return nullptr; // a point off the screen touches nothing, whatever is laid out there
    }
    GameObject* best = nullptr;
    int bestOrder = 0;
    auto visit = [&](GameObject& object, const WalkState& state) {
        // Objects outside a canvas or under a group that lets raycasts through are not hit, but
        // the walk still goes on to their children.
        if (!state.inCanvas || !state.blocksRaycasts) {
            return;
        }
        const UiRect* rect = object.GetComponent<UiRect>();
        // Only the object's own rect counts. A child that sticks out of its parent can be hit
        // there, since scroll views alone clip.
        if (rect == nullptr || !rect->screenRect().contains(point) || clippedByScrollView(object, point)) {
            return;
        }
        for (const Graphic* graphic : object.GetComponents<Graphic>()) {
            // Later in hierarchy order wins a tie: it is drawn over the earlier one.
            if (graphic->isActiveAndEnabled() && graphic->raycastTarget &&
                (best == nullptr || state.sortingOrder >= bestOrder)) {
                best = &object;
                bestOrder = state.sortingOrder;
                return;
            }
        }
    };
    for (GameObject* root : engine().roots()) {
        walk(*root, WalkState{}, visit);
    }
    return best;
}

bool UiService::isReachable(const GameObject& object) const {
    // Applies the canvas and group rules of walk upwards from one object. Position and overlap
    // play no part, so a click queued on an object can act while it is covered or scrolled out of
    // sight.
    if (!object.activeInHierarchy() || object.isDestroyed()) {
        return false;
    }
    bool inCanvas = false;
    for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
        for (const Canvas* canvas : at->GetComponents<Canvas>()) {
            if (!canvas->isActiveAndEnabled()) {
                return false;
            }
            inCanvas = true;
        }
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (group->isActiveAndEnabled() && !group->blocksRaycasts) {
                return false;
            }
        }
    }
    // An object with no canvas on itself or above it is not on a layer at all.
    return inCanvas;
}

std::vector<Canvas*> UiService::layers() const {
    std::vector<Canvas*> found;
    for (GameObject* root : engine().roots()) {
        for (Canvas* canvas : root->GetComponentsInChildren<Canvas>(true)) {
            found.push_back(canvas);
        }
    }
    return found;
}

std::vector<PressableWidget> UiService::pressableWidgets() const {
    std::vector<Selectable*> candidates;
    auto visit = [&](GameObject& object, const WalkState& state) {
        if (!state.inCanvas || !state.blocksRaycasts) {
            return;
        }
        for (Selectable* widget : object.GetComponents<Selectable>()) {
            // A Selectable that does not implement the click handler has nothing to run on a
            // press, so it is left out.
            if (widget->acceptsClicks() && dynamic_cast<IPointerClickHandler*>(widget) != nullptr) {
                candidates.push_back(widget);
            }
        }
    };
    for (GameObject* root : engine().roots()) {
        walk(*root, WalkState{}, visit);
    }
    std::vector<PressableWidget> pressable;
    for (Selectable* widget : candidates) {
        GameObject& object = widget->gameObject();
        const UiRect* rect = object.GetComponent<UiRect>();
        // The widget must be what a tap on its centre would reach. One whose centre is covered,
        // off the screen or scrolled away is left out, even if an edge still shows.
        if (rect == nullptr ||
            handlerObjectFrom<IPointerClickHandler>(hitTest(rect->screenRect().centre())) != &object) {
            continue;
        }
        const Text* label = object.GetComponentInChildren<Text>();
        pressable.push_back({widget, object.path(), label ? label->text : std::string{}});
    }
    return pressable;
}

std::vector<ScreenControl> UiService::screenControls() const {
    std::vector<Behaviour*> candidates;
    auto visit = [&](GameObject& object, const WalkState& state) {
        if (!state.inCanvas || !state.blocksRaycasts) {
            return;
        }
        for (Behaviour* behaviour : object.GetComponents<Behaviour>()) {
            // Wider than pressableWidgets: controls that react to a bare press count too, and so
            // do ones that are not Selectable.
            const bool takesTouches = dynamic_cast<IPointerClickHandler*>(behaviour) != nullptr ||
                                      dynamic_cast<IPointerDownHandler*>(behaviour) != nullptr;
            if (takesTouches && behaviour->isActiveAndEnabled()) {
                candidates.push_back(behaviour);
                break; // one line per object
            }
        }
    };
    for (GameObject* root : engine().roots()) {
        walk(*root, WalkState{}, visit);
    }
    std::vector<ScreenControl> controls;
    for (Behaviour* control : candidates) {
        GameObject& object = control->gameObject();
        const UiRect* rect = object.GetComponent<UiRect>();
        if (rect == nullptr) {
            continue;
        }
        const ScreenRect area = rect->screenRect();
        GameObject* hit = hitTest(area.centre());
        // Both lookups are needed, as press prefers a down handler and falls back to a click
        // handler. The control is listed if a touch at its centre would find it in either role.
        if (handlerObjectFrom<IPointerDownHandler>(hit) != &object &&
            handlerObjectFrom<IPointerClickHandler>(hit) != &object) {
            continue;
        }
        const Text* label = object.GetComponentInChildren<Text>();
        const auto* selectable = dynamic_cast<const Selectable*>(control);
        // Controls that cannot be interacted with now are listed as well, with this last value
        // false. One that is not a Selectable has no such flag and counts as interactable.
        controls.push_back({control, object.path(), label ? label->text : std::string{}, area,
                            selectable == nullptr || selectable->IsInteractable()});
    }
    return controls;
}

void UiService::beforeUpdate() {
    // The queue is emptied before the first delivery. Events that a handler queues go into the new
    // queue and wait for the next beforeUpdate, so this loop ends and its list does not change
    // under it.
    const std::vector<QueuedEvent> events = std::exchange(queue_, {});
    for (const QueuedEvent& event : events) {
        deliver(event);
    }
    // Without an input service, queued events are the only source.
    if (const InputService* input = engine().findService<InputService>()) {
        deliverDevices(*input);
    }
}

void UiService::deliverDevices(const InputService& input) {
    // A copy: a handler may begin or end touches, which the input service keeps for the next frame,
    // but the frame's own touches must not change under this loop.
    const std::vector<Touch> touches(input.touches().begin(), input.touches().end());
    for (const Touch& touch : touches) {
        switch (touch.phase) {
        case TouchPhase::Began:
            deliverFromDevice(EventKind::Down, touch.position, touch.fingerId);
            break;
        case TouchPhase::Moved:
            deliverFromDevice(EventKind::Move, touch.position, touch.fingerId);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // A finger that lifts somewhere else moved there first: that may begin a drag.
            if (touch.deltaPosition != Vec2(0, 0)) {
                deliverFromDevice(EventKind::Move, touch.position, touch.fingerId);
            }
            // A cancelled touch still lets go of the pressed object and ends its drag, but it does
            // not click.
            deliverFromDevice(touch.phase == TouchPhase::Ended ? EventKind::Up : EventKind::Cancel,
                              touch.position, touch.fingerId);
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
    if (!touches.empty()) {
        return; // the mouse follows a finger now; a mouse gesture in progress waits for the next frame
    }
    const bool held = input.GetMouseButton(0);
    const Vec2 position = input.mousePosition();
    // Events come from comparing this frame with the last one. A button that goes up while the
    // mouse also moved gives a Move and then an Up, and a mouse moving with no button held gives
    // nothing.
    if (held && !mouseHeld_) {
        deliverFromDevice(EventKind::Down, position, kMousePointer);
    } else if (mouseHeld_ && position != mousePosition_) {
        deliverFromDevice(EventKind::Move, position, kMousePointer);
    }
    if (!held && mouseHeld_) {
        deliverFromDevice(EventKind::Up, position, kMousePointer);
    }
    // The early return for touches skips these two lines, so a mouse change made meanwhile is
    // still seen as a difference in the first frame without touches.
    mouseHeld_ = held;
    mousePosition_ = position;
}

void UiService::deliverFromDevice(EventKind kind, Vec2 point, int pointerId) {
    // A move or release of a pointer that has no record is dropped quietly. Passed on, it would
    // make deliver create an empty record and, for a release, log a warning.
    if (kind != EventKind::Down && !pointers_.contains(pointerId)) {
        return;
    }
    deliver({kind, point, pointerId, nullptr});
}

void UiService::deliver(const QueuedEvent& event) {
    // A direct click belongs to no pointer, so it neither makes nor changes a record in pointers_.
    if (event.kind == EventKind::Click) {
        GameObject* object = event.target.get();
        PointerEventData data;
        if (object != nullptr) {
            if (const UiRect* rect = object->GetComponent<UiRect>()) {
                // Handlers see the click at the middle of the widget. Without a UiRect the data
                // keeps its defaults.
                data.position = data.pressPosition = rect->screenRect().centre();
            }
        }
        clickObject(object, data);
        return;
    }
    // Creates the record on first use. The reference has to last through the handlers called
    // below, so entries are erased only at the end of this function.
    Pointer& pointer = pointers_[event.pointerId];
    switch (event.kind) {
    case EventKind::Down:
        press(pointer, event.point, event.pointerId);
        break;
    case EventKind::Move:
        move(pointer, event.point, event.pointerId);
        break;
    case EventKind::Up:
        release(pointer, event.point, event.pointerId);
        break;
    case EventKind::Cancel:
        release(pointer, event.point, event.pointerId, false);
        break;
    case EventKind::BeginDrag:
        if (pointer.dragging) {
            engine().warning("UI: a drag began at ({}, {}) while pointer {} was dragging; the new one is "
                             "ignored",
                             event.point.x, event.point.y, event.pointerId);
            break;
        }
        // A drag may be begun without a press, and then its target is looked up here. After a
        // press the target that press found is kept, wherever the drag begins.
        if (!pointer.down) {
            pointer.dragTarget = handlerObjectFrom<IDragHandler>(hitTest(event.point));
            pointer.pressPosition = event.point;
        }
        pointer.position = event.point;
        // No distance is checked here: the threshold applies only to drags that grow out of moves.
        startDrag(pointer, event.pointerId);
        break;
    case EventKind::Drag:
    case EventKind::EndDrag:
        if (!pointer.dragging) {
            engine().warning("UI: {} at ({}, {}) without a begun drag of pointer {} is ignored",
                             event.kind == EventKind::Drag ? "a drag" : "an end of drag", event.point.x,
                             event.point.y, event.pointerId);
            break;
        }
        // An end of drag first moves to its own point, so the target gets OnDrag there before
        // OnDrop and OnEndDrag follow.
        dragTo(pointer, event.point, event.pointerId);
        if (event.kind == EventKind::EndDrag) {
            finishDrag(pointer, event.pointerId);
        }
        break;
    case EventKind::Click:
        break;
    }
    // An end of drag with the pointer still down keeps the record, as its release is yet to come.
    // Records of refused events also go here.
    if (!pointer.down && !pointer.dragging) {
        pointers_.erase(event.pointerId);
    }
}

PointerEventData UiService::eventData(const Pointer& pointer, Vec2 delta, int pointerId) const {
    // The dragged object is filled in only while dragging is set, so the callers' order of setting
    // flags and building data matters.
    return {pointer.position,      delta,
            pointer.pressPosition, pointerId,
            pointer.pressed.get(), pointer.dragging ? pointer.dragTarget.get() : nullptr};
}

void UiService::press(Pointer& pointer, Vec2 point, int pointerId) {
    if (pointer.down) {
        // A press without a release: the earlier gesture ends where its pointer was last seen.
        release(pointer, pointer.position, pointerId);
    }
    // release leaves dragTarget set when no drag had begun, so the whole record is started afresh.
    pointer = Pointer{};
    pointer.position = pointer.pressPosition = point;
    pointer.down = true;
    GameObject* hit = hitTest(point);
    select(hit);
    GameObject* downHandler = handlerObjectFrom<IPointerDownHandler>(hit);
    // A down handler takes precedence over a click handler, even one further in. If a child with
    // only a down handler lies inside a button, the child is the pressed object, and releasing
    // there does not click the button.
    pointer.pressed = downHandler ? downHandler : handlerObjectFrom<IPointerClickHandler>(hit);
    const PointerEventData data = eventData(pointer, {0, 0}, pointerId);
    execute<IPointerDownHandler>(downHandler, "OnPointerDown",
                                 [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    // Looked up after OnPointerDown has run, so a drag handler switched on or off by it is taken
    // into account.
    pointer.dragTarget = handlerObjectFrom<IDragHandler>(hit);
}

void UiService::move(Pointer& pointer, Vec2 point, int pointerId) {
    if (pointer.dragging) {
        dragTo(pointer, point, pointerId);
        return;
    }
    pointer.position = point;
    // The distance is measured from the press, not from the last move. With a threshold of 10, a
    // press at (100, 100) and a move to (106, 108) gives exactly 10, which starts the drag.
    if (!pointer.down || !pointer.dragTarget ||
        glm::length(point - pointer.pressPosition) < settings_.dragThreshold) {
        return;
    }
    if (draggedByOtherPointer(pointer.dragTarget.get(), pointerId)) {
        // Another finger drags that object already: this one neither joins the drag nor, having
        // slid away, taps what it pressed.
        pointer.dragTarget = nullptr;
        letGo(pointer, eventData(pointer, {0, 0}, pointerId));
        return;
    }
    // The move that starts a drag brings OnBeginDrag alone. The position is already updated, so
    // the first OnDrag measures its delta from here.
    startDrag(pointer, pointerId);
}

void UiService::select(GameObject* hit) {
    for (GameObject* object = hit; object != nullptr; object = object->parent()) {
        if (const Selectable* widget = object->GetComponent<Selectable>()) {
            // The nearest Selectable decides. One that does not accept clicks clears the selection
            // instead of passing it to a widget further up, as does a press on nothing selectable.
            selected_ = widget->acceptsClicks() ? object : nullptr;
            return;
        }
    }
    selected_ = nullptr;
}

bool UiService::draggedByOtherPointer(const GameObject* target, int pointerId) const {
    for (const auto& [id, other] : pointers_) {
        // The pointer's own id is skipped, and a target merely pressed by another pointer does not
        // count until that drag has begun.
        if (id != pointerId && other.dragging && other.dragTarget.get() == target) {
            return true;
        }
    }
    return false;
}

void UiService::release(Pointer& pointer, Vec2 point, int pointerId, bool mayClick) {
    if (!pointer.down) {
        // A drag begun without a press can be ended by a release too. It gets a last OnDrag and
        // the drop, but no OnPointerUp or click, as nothing was pressed.
        if (pointer.dragging) {
            dragTo(pointer, point, pointerId);
            finishDrag(pointer, pointerId);
            return;
        }
        engine().warning("UI: pointer {} released at ({}, {}) without a press is ignored", pointerId, point.x,
                         point.y);
        return;
    }
    const Vec2 delta = point - pointer.position;
    pointer.position = point;
    const PointerEventData data = eventData(pointer, delta, pointerId);
    // Null when a drag has taken the gesture over or the object is gone; then neither the up call
    // nor the click happens.
    GameObject* pressed = pointer.pressed.get();
    execute<IPointerUpHandler>(pressed, "OnPointerUp",
                               [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    // Tested after OnPointerUp, so a change that handler made to the layout affects whether a
    // click follows.
    GameObject* clickHandler = handlerObjectFrom<IPointerClickHandler>(hitTest(point));
    // A click needs press and release on the same object. If that object was also the drag target
    // it stayed pressed, so it can be clicked at the end of its own drag.
    if (mayClick && pressed != nullptr && pressed == clickHandler) {
        clickObject(pressed, data);
    }
    // Cleared before the drag is finished, so OnDrop and OnEndDrag come after the click and no
    // longer carry a pressed object.
    pointer.down = false;
    pointer.pressed = nullptr;
    if (pointer.dragging) {
        finishDrag(pointer, pointerId);
    }
}

void UiService::startDrag(Pointer& pointer, int pointerId) {
    // Set before the data is built, otherwise OnBeginDrag would not be told which object is
    // dragged.
    pointer.dragging = true;
    GameObject* target = pointer.dragTarget.get();
    const PointerEventData data = eventData(pointer, {0, 0}, pointerId);
    execute<IBeginDragHandler>(target, "OnBeginDrag",
                               [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
    if (pointer.pressed.get() != target) {
        // The gesture now belongs to the dragged object: the pressed one is let go without a click.
        letGo(pointer, data);
    }
}

void UiService::letGo(Pointer& pointer, const PointerEventData& data) {
    execute<IPointerUpHandler>(pointer.pressed.get(), "OnPointerUp",
                               [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    // With no pressed object left, the later release cannot click it or send it a second
    // OnPointerUp.
    pointer.pressed = nullptr;
}

void UiService::dragTo(Pointer& pointer, Vec2 point, int pointerId) {
    // Measured from the last seen position: going from (100, 100) to (103, 98) gives (3, -2).
    const Vec2 delta = point - pointer.position;
    pointer.position = point;
    const PointerEventData data = eventData(pointer, delta, pointerId);
    execute<IDragHandler>(pointer.dragTarget.get(), "OnDrag",
                          [&](IDragHandler& handler) { handler.OnDrag(data); });
}

void UiService::finishDrag(Pointer& pointer, int pointerId) {
    const PointerEventData dropped = eventData(pointer, {0, 0}, pointerId);
    // The drop goes to the nearest drop handler under the pointer, not to the dragged object, and
    // it runs before OnEndDrag. The dragged object can itself be the hit if its graphic lies
    // there.
    execute<IDropHandler>(handlerObjectFrom<IDropHandler>(hitTest(pointer.position)), "OnDrop",
                          [&](IDropHandler& handler) { handler.OnDrop(dropped); });
    pointer.dragging = false;
    PointerEventData data = eventData(pointer, {0, 0}, pointerId);
    // With dragging already cleared, eventData leaves this null, so the target is put in by hand
    // for OnEndDrag.
    data.pointerDrag = pointer.dragTarget.get();
    execute<IEndDragHandler>(pointer.dragTarget.get(), "OnEndDrag",
                             [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    pointer.dragTarget = nullptr;
}

void UiService::clickObject(GameObject* object, const PointerEventData& data) {
    if (object == nullptr) {
        engine().trace("click-ignored", "the object is gone");
        return;
    }
    // Released presses and queued clicks both arrive here. The first reason found is the one
    // traced, from the object's own state to its layer to its handlers; an empty reason lets the
    // click through.
    const std::string path = object->path();
    std::string_view reason;
    const auto handlers = handlersOn<IPointerClickHandler>(*object);
    if (!object->activeInHierarchy()) {
        reason = "inactive";
    } else if (!isReachable(*object)) {
        reason = "not on a shown layer";
    } else if (handlers.empty()) {
        reason = "disabled";
    } else {
        bool anyActs = false;
        for (auto [behaviour, handler] : handlers) {
            const auto* widget = dynamic_cast<const Selectable*>(behaviour);
            // One handler that can act is enough, and one that is not a Selectable counts as able.
            // The event then goes to each live handler, so a widget has to check its own state, as
            // Toggle does with acceptsClicks.
            anyActs = anyActs || widget == nullptr || widget->IsInteractable();
        }
        if (!anyActs) {
            reason = "not interactable";
        }
    }
    if (!reason.empty()) {
        engine().trace("click-ignored", fmt::format("{}: {}", path, reason));
        return;
    }
    engine().trace("click", path);
    execute<IPointerClickHandler>(object, "OnPointerClick",
                                  [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
}

} // namespace furrow
