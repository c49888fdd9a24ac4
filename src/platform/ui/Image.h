#pragma once
// A picture widget: a sprite, a colour, and a fill amount (0..1) that progress bars show. With
// `preserveAspect` the sprite keeps its width-to-height ratio inside the widget's rect.

#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace furrow {

class Image final : public Graphic {
    FURROW_CLASS(Image, Graphic)
    static void declare(ClassBuilder<Image>& c);

    Ref<Sprite> sprite;
    bool preserveAspect = false;

    /// The fill amount, 0..1 (a value a scene stored outside that range reads clamped).
    [[nodiscard]] float fillAmount() const noexcept;
    /// Setter target for fill tweens; clamped to 0..1.
    void setFillAmount(float value);

private:
    float fillAmount_ = 1;
};

} // namespace furrow
