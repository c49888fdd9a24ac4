#pragma once
// A text label.

#include "platform/ui/Graphic.h"

#include <string>

namespace furrow {

class Text final : public Graphic {
    FURROW_CLASS(Text, Graphic)
    static void declare(ClassBuilder<Text>& c);

    std::string text;
};

} // namespace furrow
