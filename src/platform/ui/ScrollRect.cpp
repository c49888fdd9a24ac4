/*
 * Moves a content rect with a drag and lets it glide afterwards. The drag handlers place the
 * content from positions saved when the drag began, while LateUpdate() measures its movement per
 * frame to build velocity_, then moves the content by that velocity once dragging_ is false. The
 * normalized position is worked out from the screen rects on each call and not stored.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/Declare.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace furrow {

FURROW_REGISTER(ScrollRect)

void ScrollRect::declare(ClassBuilder<ScrollRect>& c) {
    c.fields<&ScrollRect::content, &ScrollRect::viewport, &ScrollRect::horizontal, &ScrollRect::vertical,
             &ScrollRect::inertia, &ScrollRect::decelerationRate>();
}

namespace {
// Below this speed (pixels per second) a gliding content stops.
constexpr float kRestSpeed = 1;
} // namespace

// Null when no viewport is set and the object has no UiRect, so callers must check.
const UiRect* ScrollRect::viewRect() const {
    if (const UiRect* own = viewport.get()) {
        return own;
    }
    return GetComponent<UiRect>();
}

Vec2 ScrollRect::axisMask() const noexcept {
    return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f};
}

Vec2 ScrollRect::normalizedPosition() const {
    const UiRect* view = viewRect();
    const UiRect* moved = content.get();
    if (view == nullptr || moved == nullptr) {
        return {0, 0};
    }
    const ScreenRect viewArea = view->screenRect();
    const ScreenRect contentArea = moved->screenRect();
    Vec2 result{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = contentArea.size()[axis] - viewArea.size()[axis];
        if (hidden > 0) {
            // Content from -50 to 350 in a view from 0 to 200 hides 200, giving 50 / 200 = 0.25.
            // Content moved past an edge reads below 0 or above 1.
            result[axis] = (viewArea.min[axis] - contentArea.min[axis]) / hidden;
        }
    }
    return result;
}

void ScrollRect::setNormalizedPosition(Vec2 value) {
    const UiRect* view = viewRect();
    UiRect* moved = content.get();
    if (view == nullptr || moved == nullptr) {
        engine().error("ScrollRect on '{}' has no {} to scroll", gameObject().path(),
                       moved == nullptr ? "content" : "viewport");
        return;
    }
    const ScreenRect viewArea = view->screenRect();
    const ScreenRect contentArea = moved->screenRect();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = contentArea.size()[axis] - viewArea.size()[axis];
        // A NaN let through would stick in the anchored position, since later additions cannot
        // remove it.
        if (hidden > 0 && std::isfinite(value[axis])) {
            // The inverse of normalizedPosition(): in the example there, 0.5 wants the edge at
            // -100, so the content shifts by -50.
            const float wantedMin = viewArea.min[axis] - value[axis] * hidden;
            moved->anchoredPosition[axis] += wantedMin - contentArea.min[axis];
        }
    }
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    UiRect* moved = content.get();
    if (moved == nullptr) {
        engine().error("ScrollRect on '{}' has no content to drag", gameObject().path());
        return;
    }
    dragging_ = true;
    velocity_ = {0, 0};
    contentStart_ = moved->anchoredPosition;
    pointerStart_ = data.position;
    // Reset so that the first measured velocity leaves out movement from before the drag.
    previousPosition_ = moved->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    UiRect* moved = content.get();
    if (!dragging_ || moved == nullptr) {
        return;
    }
    // Measured from the start of the drag, so the content stays under the finger exactly.
    const Vec2 mask = axisMask();
    const Vec2 target = contentStart_ + (data.position - pointerStart_) * mask;
    // On a switched-off axis the mask is 0 and the content keeps its current position, even if
    // other code moved it during the drag.
    moved->anchoredPosition = target * mask + moved->anchoredPosition * (Vec2(1, 1) - mask);
}

void ScrollRect::OnEndDrag(const PointerEventData& /*data*/) {
    // velocity_ is kept, as the glide starts from it.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
    UiRect* moved = content.get();
    if (moved == nullptr) {
        return;
    }
    const float dt = engine().clock().unscaledDeltaTime();
    // A zero step would divide by zero in the velocity below.
    if (dt <= 0) {
        return;
    }
    if (dragging_) {
        if (inertia) {
            // Smoothed, so one uneven frame of touch samples does not decide the glide.
            const Vec2 frameVelocity = (moved->anchoredPosition - previousPosition_) / dt;
            // At 60 frames per second the newest frame weighs about a sixth; from 0.1 s up the cap
            // lets it replace the old velocity without overshooting.
            velocity_ = glm::mix(velocity_, frameVelocity, std::min(dt * 10, 1.0f));
        }
    } else if (velocity_ != Vec2(0, 0)) {
        if (inertia) {
            // The power makes slowing independent of frame rate: at 0.135, two half-second steps
            // of about 0.367 leave the same as one full second.
            velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
            for (int axis = 0; axis < 2; ++axis) {
                if (std::abs(velocity_[axis]) < kRestSpeed) {
                    velocity_[axis] = 0;
                }
            }
            moved->anchoredPosition += velocity_ * axisMask() * dt;
        } else {
            velocity_ = {0, 0};
        }
    }
    previousPosition_ = moved->anchoredPosition;
}

} // namespace furrow
