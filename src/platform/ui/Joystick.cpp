/*
 * Turns one pointer's position into a deflection for the input service and the knob. Events that
 * pass the pointer_ check go to steer(), which scales and limits the offset, and setDeflection()
 * is the one place that stores and publishes it. The axes are written on events, not each frame.
 */
#include "platform/ui/Joystick.h"

#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/ui/UiRect.h"

namespace furrow {

FURROW_REGISTER(Joystick)

void Joystick::declare(ClassBuilder<Joystick>& c) {
    c.fields<&Joystick::horizontalAxis, &Joystick::verticalAxis, &Joystick::movementRange,
             &Joystick::handle>();
}

void Joystick::OnPointerDown(const PointerEventData& data) {
    // Interactability is tested only at the press; a drag already under way goes on without it.
    if (pointer_ != kNoPointer || !acceptsClicks()) {
        return;
    }
    pointer_ = data.pointerId;
    steer(data.position);
}

void Joystick::OnBeginDrag(const PointerEventData& data) {
    if (data.pointerId == pointer_) {
        steer(data.position);
    }
}

void Joystick::OnDrag(const PointerEventData& data) {
    if (data.pointerId == pointer_) {
        steer(data.position);
    }
}

void Joystick::OnPointerUp(const PointerEventData& data) {
    if (data.pointerId == pointer_) {
        pointer_ = kNoPointer;
        setDeflection({0, 0});
    }
}

void Joystick::OnEndDrag(const PointerEventData& data) {
    // Whichever of pointer-up and end-drag comes first clears pointer_; the other then finds no
    // match and does nothing.
    OnPointerUp(data);
}

void Joystick::OnDisable() {
    // Without this check, disabling an idle stick would zero axes that another control may hold.
    if (pointer_ != kNoPointer) {
        pointer_ = kNoPointer;
        setDeflection({0, 0});
    }
}

void Joystick::steer(Vec2 screenPoint) {
    const UiRect* rect = GetComponent<UiRect>();
    // Written as a negation so that a NaN range is rejected too.
    if (rect == nullptr || !(movementRange > 0)) {
        engine().error("Joystick on '{}' needs a UiRect and a movementRange above 0", gameObject().path());
        return;
    }
    Vec2 offset = (screenPoint - rect->screenRect().centre()) / movementRange;
    // With a range of 100, (300, 400) pixels becomes (3, 4), length 5, and is cut to (0.6, 0.8);
    // shorter offsets keep their length.
    const float length = glm::length(offset);
    if (length > 1) {
        offset /= length;
    }
    setDeflection(offset);
}

void Joystick::setDeflection(Vec2 deflection) {
    deflection_ = deflection;
    InputService& input = engine().service<InputService>();
    if (!horizontalAxis.empty()) {
        input.SetAxis(horizontalAxis, deflection.x);
    }
    if (!verticalAxis.empty()) {
        input.SetAxis(verticalAxis, deflection.y);
    }
    if (UiRect* knob = handle.get()) {
        knob->anchoredPosition = deflection * movementRange;
    }
}

} // namespace furrow
