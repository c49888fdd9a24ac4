#pragma once
// An on-screen stick: the pointer that presses it holds the two named axes at its offset from the
// stick's centre divided by `movementRange` (pixels), kept within the unit circle, and the stick
// follows the pointer as it drags; lifting, or switching the stick off, puts both axes back to 0.
// Only the first pointer on the stick steers it. `handle`, when set, is the knob: its anchored
// position shows the offset. An axis with an empty name is not set.

#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace furrow {

class UiRect;

class Joystick final : public Selectable,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
    FURROW_CLASS(Joystick, Selectable)
    static void declare(ClassBuilder<Joystick>& c);

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float movementRange = 100;
    Ref<UiRect> handle;

    /// The stick's deflection now, each part −1..1.
    [[nodiscard]] Vec2 deflection() const noexcept { return deflection_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnDisable() override;

private:
    static constexpr int kNoPointer = -2; // the mouse is -1, fingers 0 and up

    void steer(Vec2 screenPoint);
    void setDeflection(Vec2 deflection);

    Vec2 deflection_{0, 0};
    int pointer_ = kNoPointer;
};

} // namespace furrow
