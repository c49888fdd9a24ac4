/*
 * Registers RichText3D and adds its markup and wrapping switches to the declared fields.
 */
#include "platform/render/RichText3D.h"

namespace furrow {

FURROW_REGISTER(RichText3D)

void RichText3D::declare(ClassBuilder<RichText3D>& c) {
    c.field<&RichText3D::richText>("richText").field<&RichText3D::enableWordWrapping>("enableWordWrapping");
}

} // namespace furrow
