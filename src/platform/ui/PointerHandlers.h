#pragma once
// Interfaces a component implements to receive pointer events from the UI service. A widget
// receives them only while it is enabled and its object is active.
//
// The UI service finds the receiver by hit-testing the pointer and walking up from the object hit
// to the first object that has a component implementing the interface; every live component of
// that object implementing it is called, in component order.

#include "platform/ui/PointerEventData.h"

namespace furrow {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

/// Called on the object that received the pointer-down, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

/// A press and release on the same object, not turned into a drag of another object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

/// Also decides where a drag goes: the drag target is the first object up from the hit that has
/// a drag handler; begin-drag and end-drag are sent to that same object.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

/// A drag let go over this object: after the pointer-up and click of the release, before the
/// dragged object's end-drag. The receiver is the first object up from what is hit at the release
/// point that has a drop handler; `data.pointerDrag` is the object that was dragged.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

} // namespace furrow
