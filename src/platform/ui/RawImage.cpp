/*
 * Registers a raw picture's fields and lets its rect take the size of the visible part of the
 * texture.
 */
#include "platform/ui/RawImage.h"

#include "platform/core/Declare.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiRect.h"

namespace furrow {

FURROW_REGISTER(RawImage)

void RawImage::declare(ClassBuilder<RawImage>& c) {
    c.fields<&RawImage::texture, &RawImage::uvRect>().methods<&RawImage::SetNativeSize>();
}

void RawImage::SetNativeSize() {
    const Texture* shown = texture.get();
    auto* rect = GetComponent<UiRect>();
    if (shown == nullptr || rect == nullptr) {
        return;
    }
    // A 200 by 100 texture with uvRect (0, 0, 0.5, 1) gives 100 by 100.
    rect->setSize(
        {static_cast<float>(shown->width()) * uvRect.z, static_cast<float>(shown->height()) * uvRect.w});
}

} // namespace furrow
