#include "platform/net/Picture.h"

#include <gtest/gtest.h>

#include <string>

namespace furrow {
namespace {

// The start of a PNG whose header claims the given size; no pixel data follows.
std::string pngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += std::string("\0\0\0\x0dIHDR", 8);
    for (const std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            png += static_cast<char>((value >> shift) & 0xFF);
        }
    }
    png += std::string("\x08\x06\0\0\0", 5); // 8-bit RGBA
    png += std::string("\0\0\0\0", 4);       // checksum, not read by the size probe
    return png;
}

TEST(Picture, BodiesThatAreNoPictureGiveAnErrorAndNoPixels) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"empty", "", "not a picture: the body is empty"},
        {"text", "<html>not found</html>", "not a picture"},
        {"cut after the header", pngHeaderClaiming(4, 4), "not a picture"},
        {"a huge claim", pngHeaderClaiming(5000, 5000), "5000 x 5000 pixels is larger than allowed"},
        // 45 bytes that once made the decoder allocate two gigabytes for the chunk they announce.
        {"a chunk longer than the body", pngHeaderClaiming(4, 4) + std::string("\x40\0\0\0IDATx", 9),
         "not a picture: the PNG chunk IDAT at byte 33 claims 1073741824 bytes, but only 1 follow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Picture::decode(c.bytes, error).has_value());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

} // namespace
} // namespace furrow
