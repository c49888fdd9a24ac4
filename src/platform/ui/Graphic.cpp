/*
 * Exposes the alpha channel of the widget's colour as a clamped value, so fades leave red, green
 * and blue alone.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Declare.h"
#include "platform/ui/UnitInterval.h"

namespace furrow {

FURROW_REGISTER(Graphic)

void Graphic::declare(ClassBuilder<Graphic>& c) {
    c.fields<&Graphic::color, &Graphic::raycastTarget>();
}

float Graphic::alpha() const noexcept {
    return clampUnit(color.a);
}

void Graphic::setAlpha(float value) {
    storeUnit(*this, "alpha", color.a, value);
}

} // namespace furrow
