#pragma once
// A material asset: a colour and a main texture with its offset and scale (state only). A renderer
// that changes its own material works on a copy (see Renderer).

#include "platform/core/Declare.h"
#include "platform/render/Texture.h"

#include <memory>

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

    /// A copy named "<name> (Instance)" (a copy of a copy keeps its name), for one renderer's own use.
    [[nodiscard]] std::unique_ptr<Material> instantiate() const;
    /// Made by instantiate(): owned by one renderer.
    [[nodiscard]] bool isRendererCopy() const noexcept { return rendererCopy_; }

private:
    bool rendererCopy_ = false;
};

} // namespace furrow
