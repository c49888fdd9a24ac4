/*
 * Registers the class and declares its markup and word-wrapping switches as fields.
 */
#include "platform/render/RichText3D.h"

namespace furrow {

FURROW_REGISTER(RichText3D)

void RichText3D::declare(ClassBuilder<RichText3D>& c) {
    c.fields<&RichText3D::richText, &RichText3D::enableWordWrapping>();
}

} // namespace furrow
