#pragma once
// Values that live in 0..1 (fill amounts, alphas). A scene may store any number; reads clamp, and
// a write of something that is not a number is refused with one error instead of spreading NaN.

#include <string_view>

namespace furrow {

class Component;

/// `value` clamped to 0..1; NaN reads as 0.
[[nodiscard]] float clampUnit(float value) noexcept;

/// Stores `value` clamped to 0..1 in `slot`; a NaN or infinite value logs one error naming the
/// component's object and `what`, and leaves `slot` unchanged.
void storeUnit(const Component& owner, std::string_view what, float& slot, float value);

} // namespace furrow
