/*
 * Declares rot so that scenes can set it.
 */
#include "interaction/DoRotate.h"

namespace furrow {

FURROW_REGISTER(DoRotate)

void DoRotate::declare(ClassBuilder<DoRotate>& c) {
    c.fields<&DoRotate::rot>();
}

} // namespace furrow
