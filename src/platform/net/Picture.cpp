#include "platform/net/Picture.h"

#include <fmt/format.h>

#include <climits>

// The decoder of every picture in the engine; only the formats a phone game's feeds use.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>

namespace furrow {

std::optional<Picture> Picture::decode(std::string_view bytes, std::string& error) {
    if (bytes.empty()) {
        error = "not a picture: the body is empty";
        return std::nullopt;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "not a picture: the body is too large";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The size is checked before decoding so that a small file claiming a huge picture costs nothing.
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
        error = fmt::format("not a picture: {}", stbi_failure_reason());
        return std::nullopt;
    }
    if (static_cast<std::int64_t>(width) * height > kMaxPixels) {
        error = fmt::format("not a picture: {} x {} pixels is larger than allowed", width, height);
        return std::nullopt;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (pixels == nullptr) {
        error = fmt::format("not a picture: {}", stbi_failure_reason());
        return std::nullopt;
    }
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return picture;
}

} // namespace furrow
