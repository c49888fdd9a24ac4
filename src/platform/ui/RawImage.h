#pragma once
// A picture widget that shows a texture as it is (no sprite cut from it): a downloaded promotion
// picture, a native ad's icon. `uvRect` is the part of the texture shown, as fractions (x, y,
// width, height); the whole texture by default.

#include "platform/core/Object.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace furrow {

class RawImage final : public Graphic {
    FURROW_CLASS(RawImage, Graphic)
    static void declare(ClassBuilder<RawImage>& c);

    Ref<Texture> texture;
    Vec4 uvRect{0, 0, 1, 1};

    /// Sizes the widget's rect to the texture's pixels (the part `uvRect` shows); nothing without a
    /// texture or a rect.
    void SetNativeSize();
};

} // namespace furrow
