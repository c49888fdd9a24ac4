#include "platform/render/Material.h"

namespace furrow {

FURROW_REGISTER(Material)

void Material::declare(ClassBuilder<Material>& c) {
    c.field<&Material::color>("color")
        .field<&Material::mainTexture>("mainTexture")
        .field<&Material::mainTextureOffset>("mainTextureOffset")
        .field<&Material::mainTextureScale>("mainTextureScale");
}

} // namespace furrow
