/*
 * Registers the component and its empty method by name, so that a call to it finds a target.
 */
#include "interaction/CallOtherFunction.h"

namespace furrow {

FURROW_REGISTER(CallOtherFunction)

void CallOtherFunction::declare(ClassBuilder<CallOtherFunction>& c) {
    c.field<&CallOtherFunction::obj>("obj").method<&CallOtherFunction::CallAnimationEvent>(
        "CallAnimationEvent");
}

} // namespace furrow
