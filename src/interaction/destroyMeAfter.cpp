/*
 * Hands its own object to the engine's delayed Destroy on each enable, so it keeps no timer
 * itself.
 */
#include "interaction/destroyMeAfter.h"

#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(destroyMeAfter)

void destroyMeAfter::declare(ClassBuilder<destroyMeAfter>& c) {
    c.field<&destroyMeAfter::time>("time").method<&destroyMeAfter::DestroyMe>("DestroyMe");
}

void destroyMeAfter::OnEnable() {
    engine().Destroy(&gameObject(), time);
}

} // namespace furrow
