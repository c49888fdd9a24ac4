/*
 * Declares obj and the empty CallAnimationEvent by name and adds no behaviour.
 */
#include "interaction/CallOtherFunction.h"

namespace furrow {

FURROW_REGISTER(CallOtherFunction)

void CallOtherFunction::declare(ClassBuilder<CallOtherFunction>& c) {
    c.fields<&CallOtherFunction::obj>().methods<&CallOtherFunction::CallAnimationEvent>();
}

} // namespace furrow
