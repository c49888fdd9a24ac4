/*
 * Registers the label class and its one declared field, the string.
 */
#include "platform/ui/Text.h"

#include "platform/core/Declare.h"

namespace furrow {

FURROW_REGISTER(Text)

void Text::declare(ClassBuilder<Text>& c) {
    c.fields<&Text::text>();
}

} // namespace furrow
