#include "platform/net/Picture.h"

#include <fmt/format.h>

#include <algorithm>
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

namespace {

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

/// The decoder allocates a PNG chunk's stated length before reading it, so a few bytes that claim
/// a chunk of a gigabyte would cost a gigabyte. A chunk longer than what follows is refused first.
bool pngChunksFit(std::string_view bytes, std::string& error) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.starts_with(kSignature)) {
        return true;
    }
    std::size_t at = kSignature.size();
    while (bytes.size() - at >= 8) {
        const std::uint32_t length = bigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        const std::size_t follows = bytes.size() - at - 8;
        if (length > follows) {
            error =
                fmt::format("not a picture: the PNG chunk {} at byte {} claims {} bytes, but only {} follow",
                            type, at, length, follows);
            return false;
        }
        if (type == "IEND") {
            break;
        }
        at += 8 + static_cast<std::size_t>(length) + std::min<std::size_t>(4, follows - length);
    }
    return true;
}

} // namespace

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
    if (!pngChunksFit(bytes, error)) {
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
