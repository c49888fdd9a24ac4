#pragma once
// The rectangle of a UI widget. The layout model is deliberately small:
//   - a rect's parent rect is the UiRect of its nearest ancestor object that has one, or the whole
//     screen when there is none;
//   - `anchoredPosition` is the offset of this rect's centre from its parent rect's centre, and
//     `size` its width and height, both in screen pixels (no anchors, pivots, scaling or rotation);
//   - screen coordinates have their origin at the bottom-left corner, y up.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/ScreenRect.h"

namespace furrow {

class UiRect final : public Behaviour {
    FURROW_CLASS(UiRect, Behaviour)
    static void declare(ClassBuilder<UiRect>& c);

    Vec2 size{100, 100};
    Vec2 anchoredPosition{0, 0};

    /// Setter target for anchored-position tweens.
    void setAnchoredPosition(Vec2 position) noexcept { anchoredPosition = position; }
    void setSize(Vec2 newSize) noexcept { size = newSize; }

    /// Where this rect lies on the screen now.
    [[nodiscard]] ScreenRect screenRect() const;
    /// The rect this one is placed in: the nearest ancestor's, or the screen.
    [[nodiscard]] ScreenRect parentScreenRect() const;
};

} // namespace furrow
