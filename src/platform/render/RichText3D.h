#pragma once
// The rich-text package's 3D text: a text in the world that may carry markup ("<b>Free</b>") and
// wraps within its width.

#include "platform/render/Text3D.h"

namespace furrow {

class RichText3D final : public Text3D {
    FURROW_CLASS(RichText3D, Text3D)
    static void declare(ClassBuilder<RichText3D>& c);

    /// Markup in the text is read as markup, not shown as written.
    bool richText = true;
    bool enableWordWrapping = true;
};

} // namespace furrow
