/*
 * Registers the picture's fields and keeps its fill amount in range on both read and write.
 */
#include "platform/ui/Image.h"

#include "platform/core/Declare.h"
#include "platform/core/detail/Renamed.h"
#include "platform/ui/UnitInterval.h"

namespace furrow {

FURROW_REGISTER(Image)

void Image::declare(ClassBuilder<Image>& c) {
    c.fields<&Image::sprite, &Image::preserveAspect>();
    // Binds the private member directly, bypassing setFillAmount(), which is why the getter clamps
    // too.
    detail::Renamed::field<&Image::fillAmount_>(c, "fillAmount");
}

float Image::fillAmount() const noexcept {
    return clampUnit(fillAmount_);
}

void Image::setFillAmount(float value) {
    storeUnit(*this, "fill amount", fillAmount_, value);
}

} // namespace furrow
