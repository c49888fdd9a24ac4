/*
 * Guards a group's own opacity with a clamped getter and setter; the groups above are not
 * multiplied in here.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Declare.h"
#include "platform/core/detail/Renamed.h"
#include "platform/ui/UnitInterval.h"

namespace furrow {

FURROW_REGISTER(CanvasGroup)

void CanvasGroup::declare(ClassBuilder<CanvasGroup>& c) {
    detail::Renamed::field<&CanvasGroup::alpha_>(c, "alpha");
    c.fields<&CanvasGroup::interactable, &CanvasGroup::blocksRaycasts>();
}

float CanvasGroup::alpha() const noexcept {
    // Clamped again because declared data reaches the field without the setter.
    return clampUnit(alpha_);
}

void CanvasGroup::setAlpha(float value) {
    storeUnit(*this, "alpha", alpha_, value);
}

} // namespace furrow
