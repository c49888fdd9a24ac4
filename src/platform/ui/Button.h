#pragma once
// A push button. A click runs `onClick`: the calls the designer bound, then the listeners code
// added. A click on a button that is disabled, on an inactive object, or not interactable does
// nothing.

#include "platform/core/EventList.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"

namespace furrow {

class Button final : public Selectable, public IPointerClickHandler {
    FURROW_CLASS(Button, Selectable)
    static void declare(ClassBuilder<Button>& c);

    EventList onClick;

    void OnPointerClick(const PointerEventData& data) override;
};

} // namespace furrow
