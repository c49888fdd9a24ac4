/*
 * Declares a material's colour and texture placement as fields, and makes the copies that
 * renderers own.
 */
#include "platform/render/Material.h"

namespace furrow {

FURROW_REGISTER(Material)

void Material::declare(ClassBuilder<Material>& c) {
    c.fields<&Material::color, &Material::mainTexture, &Material::mainTextureOffset,
             &Material::mainTextureScale>();
}

std::unique_ptr<Material> Material::instantiate() const {
    auto copy = std::make_unique<Material>();
    // Copying "Water (Instance)" keeps that name, so the suffix never stacks.
    copy->setName(rendererCopy_ ? name() : name() + " (Instance)");
    copy->rendererCopy_ = true;
    // Fields are copied one by one, so a new one must be added here too.
    copy->color = color;
    copy->mainTexture = mainTexture;
    copy->mainTextureOffset = mainTextureOffset;
    copy->mainTextureScale = mainTextureScale;
    return copy;
}

} // namespace furrow
