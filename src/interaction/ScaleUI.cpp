/*
 * Only registers the type and declares its two fields.
 */
#include "interaction/ScaleUI.h"

namespace furrow {

FURROW_REGISTER(ScaleUI)

void ScaleUI::declare(ClassBuilder<ScaleUI>& c) {
    c.field<&ScaleUI::scale>("scale").field<&ScaleUI::time>("time");
}

} // namespace furrow
