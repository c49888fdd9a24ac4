/*
 * Writes the button's value to its axis on press and, on release, looks through the other axis
 * buttons for a value to leave behind.
 */
#include "platform/ui/AxisButton.h"

#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"

namespace furrow {

FURROW_REGISTER(AxisButton)

void AxisButton::declare(ClassBuilder<AxisButton>& c) {
    c.field<&AxisButton::axisName>(FieldFlags::Required).fields<&AxisButton::axisValue>();
}

void AxisButton::onHeld() {
    engine().service<InputService>().SetAxis(axisName, axisValue);
}

void AxisButton::onLetGo() {
    float value = 0;
    // With several other holders the last one found wins; values are not summed.
    for (const AxisButton* other : engine().FindObjectsOfType<AxisButton>()) {
        if (other != this && other->isHeld() && other->axisName == axisName) {
            value = other->axisValue;
        }
    }
    engine().service<InputService>().SetAxis(axisName, value);
}

} // namespace furrow
