/*
 * Registers the class and declares text, colour and size as fields.
 */
#include "platform/render/Text3D.h"

namespace furrow {

FURROW_REGISTER(Text3D)

void Text3D::declare(ClassBuilder<Text3D>& c) {
    c.fields<&Text3D::text, &Text3D::color, &Text3D::fontSize>();
}

} // namespace furrow
