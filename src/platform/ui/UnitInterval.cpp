/*
 * Clamps numbers into 0..1, once for reading a stored value and once for replacing it.
 */
#include "platform/ui/UnitInterval.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace furrow {

float clampUnit(float value) noexcept {
    // std::clamp would hand NaN back unchanged, since every comparison with NaN is false.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void storeUnit(const Component& owner, std::string_view what, float& slot, float value) {
    if (!std::isfinite(value)) {
        owner.engine().error("{} on '{}': {} {} refused, not a finite number", owner.decl().name,
                             owner.gameObject().path(), what, value);
        return;
    }
    slot = std::clamp(value, 0.0f, 1.0f);
}

} // namespace furrow
