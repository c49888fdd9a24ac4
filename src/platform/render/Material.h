#pragma once
// A material asset: a colour and a main texture with its offset and scale (state only).

#include "platform/core/Declare.h"
#include "platform/render/Texture.h"

namespace furrow {

class Material final : public Object {
public:
    using Super = void;
    static constexpr std::string_view className = "Material";
    [[nodiscard]] const ClassDecl& decl() const noexcept override;
    static void declare(ClassBuilder<Material>& c);

    Color color;
    Ref<Texture> mainTexture;
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};
};

} // namespace furrow
