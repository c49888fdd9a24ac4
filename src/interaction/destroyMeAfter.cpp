/*
 * Hands the whole object, not just this component, to the engine's delayed Destroy at each enable.
 */
#include "interaction/destroyMeAfter.h"

#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(destroyMeAfter)

void destroyMeAfter::declare(ClassBuilder<destroyMeAfter>& c) {
    c.fields<&destroyMeAfter::time>().methods<&destroyMeAfter::DestroyMe>();
}

void destroyMeAfter::OnEnable() {
    engine().Destroy(&gameObject(), time);
}

} // namespace furrow
