/*
 * Registers a component that adds no fields or methods.
 */
#include "platform/ik/InteractionObject.h"

namespace furrow {

FURROW_REGISTER(InteractionObject)

} // namespace furrow
