/*
 * Encodes 8-bit RGBA pixels as an in-memory PNG with libpng's simplified API, calling it twice:
 * once to measure, once to write into a string of that size. If either call fails, the library's
 * own message is thrown.
 */
#include "support/PngBytes.h"

#include <png.h>

#include <stdexcept>

namespace furrow::testing {

std::string pngBytes(int width, int height, const std::vector<std::uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, rgba.data(), width * 4, nullptr)) {
        throw std::runtime_error(image.message);
    }
    std::string png(size, '\0');
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), width * 4, nullptr)) {
        throw std::runtime_error(image.message);
    }
    // The write leaves the number of bytes used in size, so the string ends where the PNG ends.
    png.resize(size);
    return png;
}

} // namespace furrow::testing
