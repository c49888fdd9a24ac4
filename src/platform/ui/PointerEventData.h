#pragma once
// What a pointer event tells its handler, in screen pixels (see ScreenRect.h).

#include "platform/core/Math.h"

namespace furrow {

class GameObject;

struct PointerEventData {
    /// Where the pointer is now.
    Vec2 position{0, 0};
    /// Movement since the previous event of this pointer.
    Vec2 delta{0, 0};
    /// Where the pointer went down (or where the drag began, for a drag a script started).
    Vec2 pressPosition{0, 0};
    /// Which pointer: the finger id of a touch, UiService::kMousePointer (-1) for the mouse.
    int pointerId = 0;
    /// The object the pointer pressed (its pointer-down or click receiver), or null.
    GameObject* pointerPress = nullptr;
    /// The object the pointer drags (its drag receiver) while a drag goes on, or null.
    GameObject* pointerDrag = nullptr;
};

} // namespace furrow
