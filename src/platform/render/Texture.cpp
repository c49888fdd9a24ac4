/*
 * Keeps a picture's size and pixels in step: load() and setSizeOnly() replace both together and
 * raise the revision.
 */
#include "platform/render/Texture.h"

namespace furrow {

FURROW_REGISTER(Texture)

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba) {
    load(width, height, std::move(rgba));
}

bool Texture::load(int width, int height, std::vector<std::uint8_t> rgba) {
    // Widening before multiplying keeps large sizes from overflowing int; 2 x 3 pixels need 24
    // bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++revision_;
    return true;
}

void Texture::setSizeOnly(int width, int height) noexcept {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    pixels_.clear();
    ++revision_;
}

} // namespace furrow
