#include "vehicles/GasFilling.h"

#include "vehicles/Car_Constrols.h"

namespace furrow {

FURROW_REGISTER(GasFilling)

void GasFilling::declare(ClassBuilder<GasFilling>& c) {
    c.field<&GasFilling::myBtn>("myBtn")
        .field<&GasFilling::veh>("veh")
        .field<&GasFilling::fill>("fill")
        .field<&GasFilling::fillValue>("fillValue");
}

void GasFilling::Start() {
    veh = GetComponent<Car_Constrols>();
}

} // namespace furrow
