#pragma once
// A decoded picture: size and 8-bit RGBA pixels, rows top to bottom.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes

    /// The largest picture accepted, in pixels (a 4096 x 4096 picture is 64 MiB of pixels).
    static constexpr std::int64_t kMaxPixels = 4096LL * 4096LL;

    /// Decodes PNG, JPEG, GIF (first frame) or BMP bytes; nullopt and `error` set otherwise.
    [[nodiscard]] static std::optional<Picture> decode(std::string_view bytes, std::string& error);
};

} // namespace furrow
