#pragma once
// The renderer of a mesh; scenes and game code look it up by this class.

#include "platform/render/Renderer.h"

namespace furrow {

class MeshRenderer final : public Renderer {
    FURROW_CLASS(MeshRenderer, Renderer)
};

} // namespace furrow
