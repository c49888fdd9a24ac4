/*
 * Makes sprites cut from a texture at run time and keeps them in the engine's AssetLibrary, under
 * a name built from the texture's name and the rectangle, so that a repeated cut finds the sprite
 * already there.
 */
#include "platform/ui/Sprite.h"

#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/scene/AssetLibrary.h"

#include <fmt/format.h>

#include <memory>

namespace furrow {

FURROW_REGISTER(Sprite)

void Sprite::declare(ClassBuilder<Sprite>& c) {
    c.fields<&Sprite::size, &Sprite::texture, &Sprite::rect, &Sprite::pivot>();
}

Sprite* Sprite::Create(Engine& engine, Texture& texture, Vec4 rect, Vec2 pivot) {
    const std::string name = fmt::format("{} [{} {} {} {}]", texture.name(), rect.x, rect.y, rect.z, rect.w);
    AssetLibrary& assets = engine.service<AssetLibrary>();
    Object* existing = assets.find(name);
    auto* sprite = dynamic_cast<Sprite*>(existing);
    if (existing != nullptr && sprite == nullptr) {
        engine.error("A sprite named '{}' cannot be made: that name is a {} asset", name,
                     existing->decl().name);
        return nullptr;
    }
    if (sprite == nullptr) {
        sprite = static_cast<Sprite*>(&assets.add(std::make_unique<Sprite>(name)));
    }
    // A sprite found by name is refilled too. The pivot is not part of the name, so the latest
    // call's pivot holds.
    sprite->texture = &texture;
    sprite->rect = rect;
    sprite->size = {rect.z, rect.w};
    sprite->pivot = pivot;
    return sprite;
}

} // namespace furrow
