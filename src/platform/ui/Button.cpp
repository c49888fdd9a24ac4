/*
 * Runs the bound click calls once the inherited acceptsClicks() agrees at the moment of the click.
 */
#include "platform/ui/Button.h"

#include "platform/core/Declare.h"

namespace furrow {

FURROW_REGISTER(Button)

void Button::declare(ClassBuilder<Button>& c) {
    c.fields<&Button::onClick>();
}

void Button::OnPointerClick(const PointerEventData& /*data*/) {
    if (acceptsClicks()) {
        onClick.Invoke();
    }
}

} // namespace furrow
