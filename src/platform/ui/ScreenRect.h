#pragma once
// An axis-aligned rectangle in screen pixels: origin at the bottom-left corner of the screen, x to
// the right, y up (the convention of touch and mouse positions).

#include "platform/core/Math.h"

namespace furrow {

struct ScreenRect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    [[nodiscard]] static ScreenRect fromCentre(Vec2 centre, Vec2 size) noexcept {
        return {centre - size * 0.5f, centre + size * 0.5f};
    }
    [[nodiscard]] Vec2 centre() const noexcept { return (min + max) * 0.5f; }
    [[nodiscard]] Vec2 size() const noexcept { return max - min; }
    /// Edges count as inside, so a touch on the border of two widgets reaches the one on top.
    [[nodiscard]] bool contains(Vec2 point) const noexcept {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

} // namespace furrow
