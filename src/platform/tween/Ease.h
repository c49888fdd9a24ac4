#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps to the share of the
// way from the start value to the end value. Every curve gives exactly 0 at 0 and 1 at 1; Back and
// Elastic overshoot in between.

#include "platform/core/Reflection.h"

#include <cstdint>
#include <span>

namespace furrow {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    /// Reaches the end at a third of the time, falls back to the start at two thirds and returns
    /// to the end: a blink towards the end value.
    Flash,
};

/// The ease tweens use when none is named.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace detail {
/// The curves for 0 < t < 1.
[[nodiscard]] float easeCurve(Ease ease, float t) noexcept;
} // namespace detail

/// The eased share of the way at progress `t` (0..1).
[[nodiscard]] inline float evaluateEase(Ease ease, float t) noexcept {
    // The end points are exact for every curve, whatever the rounding of the formulas.
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    // The default ease is worked out here, where a frame of many tweens inlines it.
    if (ease == Ease::OutQuad) {
        return t * (2 - t);
    }
    return detail::easeCurve(ease, t);
}

/// Names of the eases as scene files write them.
[[nodiscard]] std::span<const EnumEntry> enumEntries(Ease) noexcept;

} // namespace furrow
