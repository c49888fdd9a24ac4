/*
 * Carries out a fill as a touch on a handle in the scene, using the base class's TouchOf for the
 * highlight, the wait and the count.
 */
#include "stations/OilRefiningProcessL10.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/ParticleSystem.h"

namespace furrow {

FURROW_REGISTER(OilRefiningProcessL10)

void OilRefiningProcessL10::declare(ClassBuilder<OilRefiningProcessL10>& c) {
    using Self = OilRefiningProcessL10;
    c.field<&Self::filler1>(FieldFlags::Required)
        .field<&Self::filler2>(FieldFlags::Required)
        .field<&Self::needle>(FieldFlags::Required)
        .field<&Self::filler3>(FieldFlags::Required)
        .fields<&Self::fillerButton>()
        .field<&Self::fillHandle>(FieldFlags::Required)
        .fields<&Self::soapParticles_1, &Self::animSpeed, &Self::activeTouch, &Self::counter>();
}

Routine OilRefiningProcessL10::Fill() {
    GameObject* handle = required<&OilRefiningProcessL10::fillHandle>();
    if (handle != nullptr) {
        if (BoxCollider* box = handle->GetComponent<BoxCollider>()) {
            // TouchOf switches this collider off after a touch, so the second fill, which uses the
            // same handle, needs it switched on again.
            box->setEnabled(true);
        }
    }
    co_await TouchOf(handle);
}

} // namespace furrow
