#pragma once
// An on/off switch. A click flips `isOn`; every change of the value runs `onValueChanged` once
// with the new value: a designer-bound call that stores no argument of its own receives the
// value, and listeners added with AddListener get it as their bool.

#include "platform/core/EventList.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"

#include <functional>

namespace furrow {

class Toggle final : public Selectable, public IPointerClickHandler {
    FURROW_CLASS(Toggle, Selectable)
    static void declare(ClassBuilder<Toggle>& c);

    EventList onValueChanged;

    [[nodiscard]] bool isOn() const noexcept { return isOn_; }
    /// Changes the value and, when it changed, notifies `onValueChanged`.
    void setIsOn(bool value);
    /// Changes the value without notifying anyone.
    void SetIsOnWithoutNotify(bool value) noexcept { isOn_ = value; }

    /// A listener that receives the new value; remove it with RemoveListener.
    EventList::ListenerId AddListener(std::function<void(bool)> listener);
    void RemoveListener(EventList::ListenerId id) { onValueChanged.RemoveListener(id); }

    void OnPointerClick(const PointerEventData& data) override;

private:
    bool isOn_ = true;
};

} // namespace furrow
