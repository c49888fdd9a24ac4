/*
 * Registers Text3D and declares its text, colour and font size as fields.
 */
#include "platform/render/Text3D.h"

namespace furrow {

FURROW_REGISTER(Text3D)

void Text3D::declare(ClassBuilder<Text3D>& c) {
    c.field<&Text3D::text>("text").field<&Text3D::color>("color").field<&Text3D::fontSize>("fontSize");
}

} // namespace furrow
