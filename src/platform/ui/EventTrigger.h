#pragma once
// Designer-bound calls for pointer and drag events on one object, for widgets that are not
// buttons (a hold-to-act button runs one method on press and another on release).

#include "platform/core/EventList.h"
#include "platform/ui/PointerHandlers.h"

#include "platform/core/Component.h"

namespace furrow {

class EventTrigger final : public Behaviour,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
    FURROW_CLASS(EventTrigger, Behaviour)
    static void declare(ClassBuilder<EventTrigger>& c);

    EventList pointerDown;
    EventList pointerUp;
    EventList pointerClick;
    EventList beginDrag;
    EventList drag;
    EventList endDrag;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
};

} // namespace furrow
