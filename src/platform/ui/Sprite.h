#pragma once
// A named picture asset that images show: a rectangle cut from a texture, with the pivot it turns
// about. Nothing is drawn; the sprite is state that scenes refer to and scripts can compare. A scene
// may give a sprite by its pixel size alone, with no texture behind it.

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/render/Texture.h"

#include <string>
#include <string_view>

namespace furrow {

class Engine;

class Sprite final : public Object {
public:
    using Super = void;
    static constexpr std::string_view className = "Sprite";
    [[nodiscard]] const ClassDecl& decl() const noexcept override;
    static void declare(ClassBuilder<Sprite>& c);

    Sprite() = default;
    explicit Sprite(std::string name, Vec2 pixelSize = {0, 0})
        : size(pixelSize) {
        setName(std::move(name));
    }

    /// Size of the picture in pixels (the rectangle's width and height when cut from a texture).
    Vec2 size{0, 0};
    /// The texture it is cut from, if any.
    Ref<Texture> texture;
    /// The part of the texture it shows, in pixels from the texture's bottom-left: x, y, width, height.
    Vec4 rect{0, 0, 0, 0};
    /// The point it turns and is placed about, as a fraction of its size: (0.5, 0.5) is the centre.
    Vec2 pivot{0.5f, 0.5f};

    /// The engine's sprite showing `rect` of `texture` about `pivot`, as a picture slot makes one at
    /// run time. Named after the texture and the rectangle; the same cut again gives the same sprite.
    static Sprite* Create(Engine& engine, Texture& texture, Vec4 rect, Vec2 pivot = {0.5f, 0.5f});
};

} // namespace furrow
