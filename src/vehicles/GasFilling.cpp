/*
 * Registers GasFilling and its fields, and at start points `veh` at the Car_Constrols found beside
 * it.
 */
#include "vehicles/GasFilling.h"

#include "vehicles/Car_Constrols.h"

namespace furrow {

FURROW_REGISTER(GasFilling)

void GasFilling::declare(ClassBuilder<GasFilling>& c) {
    c.fields<&GasFilling::myBtn, &GasFilling::veh, &GasFilling::fill, &GasFilling::fillValue>();
}

void GasFilling::Start() {
    veh = GetComponent<Car_Constrols>();
}

} // namespace furrow
