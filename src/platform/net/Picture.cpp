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

/// The JPEG decoder trusts the Huffman tables it is given: more than 256 codes in a table write past
/// its arrays, and a scan that uses a table no DHT segment defined reads memory never written.
/// Both are refused here, before it runs.
bool jpegTablesSound(std::string_view bytes, std::string& error) {
    // Like every marker, the start of the picture may follow any number of 0xFF fill bytes.
    const std::size_t soi = bytes.find_first_not_of('\xFF');
    if (soi == 0 || soi == std::string_view::npos || bytes[soi] != '\xD8') {
        return true;
    }
    const auto byteAt = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    const auto refuse = [&](std::size_t at, std::string_view why) {
        error = fmt::format("not a picture: the JPEG at byte {} {}", at, why);
        return false;
    };
    bool defined[2][4] = {};
    bool progressive = false;
    std::size_t at = soi + 1;
    while (at + 1 < bytes.size()) {
        if (byteAt(at) != 0xFF) {
            ++at; // the decoder skips stray bytes up to the next marker, so this walk does too
            continue;
        }
        const unsigned marker = byteAt(at + 1);
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        if (marker == 0xD9) {
            return true;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (at + 4 > bytes.size()) {
            return refuse(at, "ends inside a segment header");
        }
        const std::size_t length = (std::size_t{byteAt(at + 2)} << 8) | byteAt(at + 3);
        const std::size_t start = at + 4;
        const std::size_t end = at + 2 + length;
        // The decoder reads missing bytes as zeros, which can make a cut table unsound too.
        if (length < 2 || end > bytes.size()) {
            return refuse(at, "has a segment that runs past the end of the data");
        }
        if (marker == 0xC2) {
            progressive = true;
        }
        if (marker == 0xC4) {
            for (std::size_t p = start; p < end;) {
                const unsigned tableClass = byteAt(p) >> 4;
                const unsigned id = byteAt(p) & 15;
                if (tableClass > 1 || id > 3 || p + 17 > end) {
                    return refuse(p, "has a malformed Huffman table");
                }
                std::size_t codes = 0;
                std::uint32_t code = 0;
                for (unsigned bits = 1; bits <= 16; ++bits) {
                    const unsigned count = byteAt(p + bits);
                    codes += count;
                    code += count;
                    if (code > (1u << bits)) {
                        return refuse(p, "has a Huffman table whose code lengths cannot exist");
                    }
                    code <<= 1;
                }
                if (codes > 256 || p + 17 + codes > end) {
                    return refuse(p, "has a Huffman table of more codes than it may hold");
                }
                defined[tableClass][id] = true;
                p += 17 + codes;
            }
        }
        if (marker == 0xDA) {
            const unsigned components = start < end ? byteAt(start) : 0;
            if (start + 1 + components * 2 + 3 > end) {
                return refuse(at, "has a malformed scan header");
            }
            const unsigned spectralStart = byteAt(start + 1 + components * 2);
            const unsigned approximationHigh = byteAt(start + 1 + components * 2 + 2) >> 4;
            for (unsigned i = 0; i < components; ++i) {
                const unsigned tables = byteAt(start + 2 + i * 2);
                // A progressive scan decodes with one table: DC in its first DC pass, else AC.
                const bool needsDc = !progressive || (spectralStart == 0 && approximationHigh == 0);
                const bool needsAc = !progressive || spectralStart != 0;
                if ((needsDc && ((tables >> 4) > 3 || !defined[0][tables >> 4])) ||
                    (needsAc && ((tables & 15) > 3 || !defined[1][tables & 15]))) {
                    return refuse(at, "has a scan that uses a Huffman table it never defined");
                }
            }
            // Skip the coded data: it ends at the first marker other than a stuffed zero or a restart.
            at = end;
            while (at + 1 < bytes.size() && !(byteAt(at) == 0xFF && byteAt(at + 1) != 0 &&
                                              (byteAt(at + 1) < 0xD0 || byteAt(at + 1) > 0xD7))) {
                ++at;
            }
            continue;
        }
        at = end;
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
    // Before the decoder reads so much as the size: reading a JPEG's size builds its tables.
    if (!pngChunksFit(bytes, error) || !jpegTablesSound(bytes, error)) {
        return std::nullopt;
    }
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
