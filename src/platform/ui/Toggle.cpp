/*
 * Holds a switch's value and announces each change made through setIsOn, which is also the path a
 * click takes.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Declare.h"
#include "platform/core/detail/Renamed.h"

namespace furrow {

FURROW_REGISTER(Toggle)

void Toggle::declare(ClassBuilder<Toggle>& c) {
    detail::Renamed::field<&Toggle::isOn_>(c, "isOn");
    c.fields<&Toggle::onValueChanged>();
}

void Toggle::setIsOn(bool value) {
    if (isOn_ == value) {
        return;
    }
    // Stored before the call below, because the wrappers made by AddListener read isOn_ when they
    // run.
    isOn_ = value;
    onValueChanged.Invoke(MessageArg::of(value));
}

EventList::ListenerId Toggle::AddListener(std::function<void(bool)> listener) {
    return onValueChanged.AddListener([this, call = std::move(listener)] { call(isOn_); });
}

void Toggle::OnPointerClick(const PointerEventData& /*data*/) {
    if (acceptsClicks()) {
        setIsOn(!isOn_);
    }
}

} // namespace furrow
