#pragma once
// A named picture asset that images show. Nothing is drawn; the sprite is state that scenes refer
// to and scripts can compare.

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"

#include <string>
#include <string_view>

namespace furrow {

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

    /// Size of the picture in pixels.
    Vec2 size{0, 0};
};

} // namespace furrow
