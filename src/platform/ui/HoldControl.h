#pragma once
// The base of the on-screen controls that act while a finger (or the mouse) holds them: held from
// the first pointer that presses the control until the last of its pointers lifts, and let go at
// once when the control is disabled, its object deactivated or destroyed, so a panel hidden under
// a finger never leaves an axis or button stuck. A control that is not interactable (its own flag
// or a canvas group above it) does not take presses.

#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"

#include <vector>

namespace furrow {

class HoldControl : public Selectable, public IPointerDownHandler, public IPointerUpHandler {
    FURROW_CLASS(HoldControl, Selectable)
    static void declare(ClassBuilder<HoldControl>& c);

    /// Whether some pointer holds the control now.
    [[nodiscard]] bool isHeld() const noexcept { return !pointers_.empty(); }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDisable() override;

protected:
    /// The first pointer pressed the control.
    virtual void onHeld() = 0;
    /// The last pointer let go, or the control was switched off while held.
    virtual void onLetGo() = 0;

private:
    std::vector<int> pointers_;
};

} // namespace furrow
