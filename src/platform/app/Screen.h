#pragma once
// The device screen: one size in pixels that the cameras (screen points, rays) and the UI (layout,
// hit-testing of touches) share, so a touch lands on the same spot for both. Screen points have
// their origin at the bottom-left corner, y up. A landscape phone, 1280 x 720, unless set.

#include "platform/core/Math.h"
#include "platform/core/Service.h"

namespace furrow {

class Screen final : public Service {
public:
    explicit Screen(Engine& engine)
        : Service(engine) {}

    [[nodiscard]] Vec2 size() const noexcept { return size_; }
    [[nodiscard]] int width() const noexcept { return static_cast<int>(size_.x); }
    [[nodiscard]] int height() const noexcept { return static_cast<int>(size_.y); }
    /// Whole pixels, each side 1 to 16384; anything else is refused with one error line.
    void setSize(int width, int height);

private:
    Vec2 size_{1280, 720};
};

} // namespace furrow
