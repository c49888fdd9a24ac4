/*
 * Registers the light class and declares its intensity and colour as fields.
 */
#include "platform/render/Light.h"

namespace furrow {

FURROW_REGISTER(Light)

void Light::declare(ClassBuilder<Light>& c) {
    c.fields<&Light::intensity, &Light::color>();
}

} // namespace furrow
