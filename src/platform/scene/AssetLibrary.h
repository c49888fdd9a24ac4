#pragma once
// The named assets of a run (audio clips, sprites, materials, textures, animation controllers...),
// defined in the assets section of scene and template files. An asset is any declared class that is
// neither a component nor a scene object. Assets live for the whole run: a scene that names an
// asset already defined by an earlier scene uses the existing one.

#include "platform/core/Object.h"
#include "platform/core/Service.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace furrow {

class AssetLibrary final : public Service {
public:
    explicit AssetLibrary(Engine& engine)
        : Service(engine) {}

    /// The asset with this name, or null.
    [[nodiscard]] Object* find(std::string_view name) const noexcept;
    template <class T>
    [[nodiscard]] T* get(std::string_view name) const noexcept {
        return dynamic_cast<T*>(find(name));
    }
    /// Adds an asset under its name; an asset of the same name is replaced.
    Object& add(std::unique_ptr<Object> asset);
    [[nodiscard]] std::size_t size() const noexcept { return assets_.size(); }

private:
    std::map<std::string, std::unique_ptr<Object>, std::less<>> assets_;
};

} // namespace furrow
