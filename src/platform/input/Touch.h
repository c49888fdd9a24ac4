#pragma once
// One finger on the screen as a frame sees it.

#include "platform/core/Math.h"

#include <span>
#include <string_view>

namespace furrow {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

[[nodiscard]] std::string_view touchPhaseName(TouchPhase phase) noexcept;

struct Touch {
    int fingerId = -1;
    Vec2 position{0, 0};      // pixels, origin at the bottom left
    Vec2 deltaPosition{0, 0}; // movement since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
};

} // namespace furrow
