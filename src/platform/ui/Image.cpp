/*
 * The declared fill field is the raw member, so a value loaded through it skips setFillAmount();
 * that is why fillAmount() clamps again on reading.
 */
#include "platform/ui/Image.h"

#include "platform/core/Declare.h"
#include "platform/ui/UnitInterval.h"

namespace furrow {

FURROW_REGISTER(Image)

void Image::declare(ClassBuilder<Image>& c) {
    c.field<&Image::sprite>("sprite")
        .field<&Image::preserveAspect>("preserveAspect")
        .field<&Image::fillAmount_>("fillAmount");
}

float Image::fillAmount() const noexcept {
    return clampUnit(fillAmount_);
}

void Image::setFillAmount(float value) {
    storeUnit(*this, "fill amount", fillAmount_, value);
}

} // namespace furrow
