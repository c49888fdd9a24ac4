/*
 * Carries out a fill by showing the UI button, waiting in FillPress until OnFillBtn accepts a
 * press, and hiding the button again.
 */
#include "stations/OilRefiningProcess.h"

#include "platform/physics/ParticleSystem.h"

namespace furrow {

FURROW_REGISTER(OilRefiningProcess)

void OilRefiningProcess::declare(ClassBuilder<OilRefiningProcess>& c) {
    using Self = OilRefiningProcess;
    c.field<&Self::filler1>(FieldFlags::Required)
        .field<&Self::filler2>(FieldFlags::Required)
        .field<&Self::needle>(FieldFlags::Required)
        .field<&Self::filler3>(FieldFlags::Required)
        .field<&Self::fillerButton>(FieldFlags::Required)
        .field<&Self::soapParticles_1>(FieldFlags::Required)
        .fields<&Self::animSpeed, &Self::activeTouch, &Self::counter>();
}

Routine OilRefiningProcess::Fill() {
    GameObject* button = required<&OilRefiningProcess::fillerButton>();
    if (button != nullptr) {
        button->SetActive(true);
    }
    // The wait takes place even if the button object is missing; the fill then ends only when
    // OnFillBtn is called in some other way.
    co_await FillPress();
    if (button != nullptr) {
        button->SetActive(false);
    }
}

} // namespace furrow
