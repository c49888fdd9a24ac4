/*
 * Forwards six pointer events to an event list each, dropping the event data, so bound calls are
 * not told where it happened or by which pointer.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/core/Declare.h"

namespace furrow {

FURROW_REGISTER(EventTrigger)

void EventTrigger::declare(ClassBuilder<EventTrigger>& c) {
    c.fields<&EventTrigger::pointerDown, &EventTrigger::pointerUp, &EventTrigger::pointerClick,
             &EventTrigger::beginDrag, &EventTrigger::drag, &EventTrigger::endDrag>();
}

void EventTrigger::OnPointerDown(const PointerEventData& /*data*/) {
    pointerDown.Invoke();
}

void EventTrigger::OnPointerUp(const PointerEventData& /*data*/) {
    pointerUp.Invoke();
}

void EventTrigger::OnPointerClick(const PointerEventData& /*data*/) {
    pointerClick.Invoke();
}

void EventTrigger::OnBeginDrag(const PointerEventData& /*data*/) {
    beginDrag.Invoke();
}

// Having this handler makes the object a drag target even with nothing bound, so the drag does not
// reach a scroll view higher up.
void EventTrigger::OnDrag(const PointerEventData& /*data*/) {
    drag.Invoke();
}

void EventTrigger::OnEndDrag(const PointerEventData& /*data*/) {
    endDrag.Invoke();
}

} // namespace furrow
