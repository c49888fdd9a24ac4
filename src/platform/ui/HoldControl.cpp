/*
 * Keeps the ids of the pointers on the control and reports the changes between none and some.
 */
#include "platform/ui/HoldControl.h"

#include "platform/core/Declare.h"

#include <algorithm>

namespace furrow {

FURROW_REGISTER(HoldControl)

void HoldControl::declare(ClassBuilder<HoldControl>& /*c*/) {}

void HoldControl::OnPointerDown(const PointerEventData& data) {
    if (!acceptsClicks() || std::ranges::find(pointers_, data.pointerId) != pointers_.end()) {
        return;
    }
    pointers_.push_back(data.pointerId);
    if (pointers_.size() == 1) {
        onHeld();
    }
}

// Does not ask acceptsClicks(), so a control made non-interactable while held still lets go.
void HoldControl::OnPointerUp(const PointerEventData& data) {
    if (std::erase(pointers_, data.pointerId) > 0 && pointers_.empty()) {
        onLetGo();
    }
}

void HoldControl::OnDisable() {
    if (!pointers_.empty()) {
        // Cleared first, so isHeld() is already false inside onLetGo().
        pointers_.clear();
        onLetGo();
    }
}

} // namespace furrow
