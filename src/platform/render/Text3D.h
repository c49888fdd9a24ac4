#pragma once
// What the two kinds of text drawn in the 3D world share (a headline on a billboard, a price on a
// shop sign): the text, its colour and its size, as state. Nothing is drawn.

#include "platform/core/Component.h"
#include "platform/core/Declare.h"

#include <string>

namespace furrow {

class Text3D : public Behaviour {
    FURROW_CLASS(Text3D, Behaviour)
    using SceneAbstract = Text3D; // a scene adds one of the two kinds of world text
    static void declare(ClassBuilder<Text3D>& c);

    std::string text;
    Color color{};
    float fontSize = 36;
};

} // namespace furrow
