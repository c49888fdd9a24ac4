/*
 * Owns assets in a map keyed by name.
 */
#include "platform/scene/AssetLibrary.h"

namespace furrow {

Object* AssetLibrary::find(std::string_view name) const noexcept {
    const auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : it->second.get();
}

Object& AssetLibrary::add(std::unique_ptr<Object> asset) {
    // Taken before the move, which leaves `asset` null.
    Object& added = *asset;
    assets_[asset->name()] = std::move(asset);
    return added;
}

} // namespace furrow
