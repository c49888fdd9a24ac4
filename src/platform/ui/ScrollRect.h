#pragma once
// A scroll view: its content rect follows a drag along the axes that are switched on, and after
// the drag keeps gliding with the drag's velocity, slowing down (inertia), unless inertia is off.
// The content is not held inside the view's bounds: paging components place it themselves.
//
// The normalized position is 0 when the content's left (bottom) edge lies on the viewport's left
// (bottom) edge and 1 when its right (top) edge lies on the viewport's right (top) edge; on an
// axis where the content is not larger than the viewport it reads 0 and cannot be set.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiRect.h"

namespace furrow {

class ScrollRect final : public Behaviour,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
    FURROW_CLASS(ScrollRect, Behaviour)
    static void declare(ClassBuilder<ScrollRect>& c);

    Ref<UiRect> content;
    /// The visible area; the view's own rect when not set.
    Ref<UiRect> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    /// Fraction of the velocity left after one second of gliding.
    float decelerationRate = 0.135f;

    /// Content movement in pixels per second (unscaled time).
    [[nodiscard]] Vec2 velocity() const noexcept { return velocity_; }
    void setVelocity(Vec2 value) noexcept { velocity_ = value; }
    [[nodiscard]] bool isDragging() const noexcept { return dragging_; }

    /// The visible area: the viewport, or the view's own rect when none is set. Touches outside it
    /// do not reach the content it clips.
    [[nodiscard]] const UiRect* viewRect() const;

    [[nodiscard]] Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 value);

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    [[nodiscard]] Vec2 axisMask() const noexcept;

    Vec2 velocity_{0, 0};
    Vec2 contentStart_{0, 0};
    Vec2 pointerStart_{0, 0};
    Vec2 previousPosition_{0, 0};
    bool dragging_ = false;
};

} // namespace furrow
