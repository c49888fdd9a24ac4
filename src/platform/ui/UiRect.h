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

class Camera;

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

    /// Where the rect's centre is on the screen now, in pixels.
    [[nodiscard]] Vec2 screenPosition() const { return screenRect().centre(); }
    /// Moves the rect so that its centre lies at `screenPoint` (an icon following the finger).
    void setScreenPosition(Vec2 screenPoint);
    /// The anchored position that puts this rect's centre at `screenPoint`.
    [[nodiscard]] Vec2 anchoredPositionAt(Vec2 screenPoint) const;
    /// The anchored position that puts this rect's centre over the world point as `camera` sees it
    /// (a chip flying to a label in the world).
    [[nodiscard]] Vec2 anchoredPositionOver(Vec3 worldPoint, const Camera& camera) const;
};

} // namespace furrow
