#include "platform/render/Texture.h"

namespace furrow {

FURROW_REGISTER(Texture)

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width > 0 && height > 0 &&
        rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        width_ = width;
        height_ = height;
        pixels_ = std::move(rgba);
    }
}

} // namespace furrow
