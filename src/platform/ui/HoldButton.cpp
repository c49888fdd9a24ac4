/*
 * Presses and releases a named input button, treating controls that share the name as one: the
 * release goes out when the last of them is let go.
 */
#include "platform/ui/HoldButton.h"

#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"

#include <algorithm>

namespace furrow {

FURROW_REGISTER(HoldButton)

void HoldButton::declare(ClassBuilder<HoldButton>& c) {
    c.field<&HoldButton::buttonName>(FieldFlags::Required);
}

void HoldButton::onHeld() {
    engine().service<InputService>().SetButtonDown(buttonName);
}

void HoldButton::onLetGo() {
    const std::vector<HoldButton*> others = engine().FindObjectsOfType<HoldButton>();
    const bool stillHeld = std::ranges::any_of(others, [&](const HoldButton* other) {
        // This button is skipped so that its own held state cannot block the release.
        return other != this && other->isHeld() && other->buttonName == buttonName;
    });
    if (!stillHeld) {
        engine().service<InputService>().SetButtonUp(buttonName);
    }
}

} // namespace furrow
