/*
 * Turns pictures obtained at run time into named texture assets. Each route goes through
 * textureNamed, which finds or creates the asset in the AssetLibrary, and then fills that same
 * object, so pointers already handed out stay valid on a refresh.
 */
#include "platform/render/RuntimeTextures.h"

#include "platform/core/Engine.h"
#include "platform/net/Download.h"
#include "platform/render/Texture.h"
#include "platform/scene/AssetLibrary.h"

#include <memory>

namespace furrow {

namespace {

/// The texture asset `name`, made when missing; null (and one error) when another asset holds it.
Texture* textureNamed(Engine& engine, std::string_view name) {
    AssetLibrary& assets = engine.service<AssetLibrary>();
    Object* existing = assets.find(name);
    if (existing == nullptr) {
        auto made = std::make_unique<Texture>();
        made->setName(std::string(name));
        // add() returns the very object just made, so the cast cannot meet another type.
        return static_cast<Texture*>(&assets.add(std::move(made)));
    }
    if (auto* texture = dynamic_cast<Texture*>(existing)) {
        return texture;
    }
    engine.error("A picture named '{}' cannot become a texture: that name is a {} asset", name,
                 existing->decl().name);
    return nullptr;
}

} // namespace

Texture* textureFromPicture(Engine& engine, std::string_view name, const Picture& picture) {
    Texture* texture = textureNamed(engine, name);
    // A refused load changes nothing: an existing texture keeps its former picture, and a new one
    // stays in the library empty.
    if (texture != nullptr && !texture->load(picture.width, picture.height, picture.rgba)) {
        engine.error("The picture '{}' ({} x {}) holds no pixels to make a texture of", name, picture.width,
                     picture.height);
        return nullptr;
    }
    return texture;
}

Texture* textureFromDownload(Engine& engine, const Download& download) {
    // picture() is asked only once the download is done.
    const Picture* picture = download.isDone() ? download.picture() : nullptr;
    return picture != nullptr ? textureFromPicture(engine, download.url(), *picture) : nullptr;
}

Texture* textureOfSize(Engine& engine, std::string_view name, int width, int height) {
    Texture* texture = textureNamed(engine, name);
    if (texture != nullptr) {
        texture->setSizeOnly(width, height);
    }
    return texture;
}

} // namespace furrow
