#pragma once
// A scrolling surface (water, clouds, a belt): every frame the main texture's offset is the game
// time elapsed times the scroll speeds. The offset is written on the renderer's own material (a copy of the
// shared one), so two renderers sharing a material scroll each by its own component.

#include "platform/core/Declare.h"

namespace furrow {

class Renderer;

class MovingEnvTexture final : public Behaviour {
    FURROW_CLASS(MovingEnvTexture, Behaviour)
    static void declare(ClassBuilder<MovingEnvTexture>& c);

    float scrollSpeedx = 0.5f;
    float scrollSpeedY = 0.5f;
    /// The renderer of this object, taken at start.
    Ref<Renderer> rend;

    void Start() override;
    void Update() override;
};

} // namespace furrow
