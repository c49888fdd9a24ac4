#pragma once
// A widget that shows something (an image or a text label): colour with alpha, and whether it
// catches touches. Only graphics are hit by touches; a button or scroll view is reached through
// the graphic on its object or below it. Alpha does not change hit-testing: a fully transparent
// graphic still catches touches, which designers use for invisible touch areas.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace furrow {

class Graphic : public Behaviour {
    FURROW_CLASS(Graphic, Behaviour)
    using SceneAbstract = Graphic; // a scene adds an Image or a Text
    static void declare(ClassBuilder<Graphic>& c);

    Color color{};
    /// Caught by touches (when enabled, on an active object, below a visible layer).
    bool raycastTarget = true;

    [[nodiscard]] float alpha() const noexcept;
    /// Setter target for alpha tweens: the colour's alpha, clamped to 0..1.
    void setAlpha(float value);
};

} // namespace furrow
