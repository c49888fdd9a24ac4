/*
 * Holds a group's opacity, limiting it to 0..1 on reading as well as through the setter.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Declare.h"
#include "platform/ui/UnitInterval.h"

namespace furrow {

FURROW_REGISTER(CanvasGroup)

void CanvasGroup::declare(ClassBuilder<CanvasGroup>& c) {
    c.field<&CanvasGroup::alpha_>("alpha")
        .field<&CanvasGroup::interactable>("interactable")
        .field<&CanvasGroup::blocksRaycasts>("blocksRaycasts");
}

float CanvasGroup::alpha() const noexcept {
    // The declared field can be filled without setAlpha, so a stored 1.5 still reads as 1.
    return clampUnit(alpha_);
}

void CanvasGroup::setAlpha(float value) {
    storeUnit(*this, "alpha", alpha_, value);
}

} // namespace furrow
