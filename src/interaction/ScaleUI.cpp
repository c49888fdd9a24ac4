/*
 * Makes the two settings loadable from scenes and runs no behaviour.
 */
#include "interaction/ScaleUI.h"

namespace furrow {

FURROW_REGISTER(ScaleUI)

void ScaleUI::declare(ClassBuilder<ScaleUI>& c) {
    c.fields<&ScaleUI::scale, &ScaleUI::time>();
}

} // namespace furrow
