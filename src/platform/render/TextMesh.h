#pragma once
// The engine's plain 3D text mesh: one line of text in the world.

#include "platform/render/Text3D.h"

namespace furrow {

class TextMesh final : public Text3D {
    FURROW_CLASS(TextMesh, Text3D)
};

} // namespace furrow
