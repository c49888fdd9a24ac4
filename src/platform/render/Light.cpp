/*
 * Registers Light and declares its intensity and colour as named fields.
 */
#include "platform/render/Light.h"

namespace furrow {

FURROW_REGISTER(Light)

void Light::declare(ClassBuilder<Light>& c) {
    c.field<&Light::intensity>("intensity").field<&Light::color>("color");
}

} // namespace furrow
