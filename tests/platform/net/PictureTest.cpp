#include "platform/net/Picture.h"

#include <gtest/gtest.h>

#include <stb/stb_image_write.h> // the implementation is compiled with the download tests

#include <string>
#include <vector>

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

// An 8 x 8 JPEG of a gradient, as the encoder writes it (its Huffman tables first, then one scan).
std::string jpegBytes() {
    std::vector<unsigned char> pixels(8 * 8 * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<unsigned char>(i * 4);
    }
    std::string jpeg;
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &jpeg, 8, 8, 3, pixels.data(), 90);
    return jpeg;
}

// Tables like these made the decoder write past its arrays or read memory it never wrote.
TEST(Picture, AJpegWithHuffmanTablesTheDecoderCannotHoldIsRefusedBeforeDecoding) {
    const std::string good = jpegBytes();
    std::string error;
    const auto decoded = Picture::decode(good, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 8);

    const std::size_t table = good.find("\xFF\xC4") + 4; // the first table of the DHT segment
    const std::size_t scan = good.find("\xFF\xDA");
    ASSERT_NE(table, std::string::npos + 4);
    ASSERT_NE(scan, std::string::npos);
    std::string tooManyCodes = good; // 255 codes of 9 bits and 2 of 10: possible, but 257 in all
    tooManyCodes.replace(table + 1, 16, std::string("\0\0\0\0\0\0\0\0\xFF\x02\0\0\0\0\0\0", 16));
    std::string impossibleLengths = good;
    impossibleLengths[table + 1] = '\x03'; // three codes of one bit
    std::string undefinedTable = good;
    undefinedTable[scan + 6] = '\x33'; // the first component decodes with tables 3, never defined

    const struct {
        const char* name;
        const std::string& bytes;
        const char* error;
    } cases[] = {
        {"more than 256 codes", tooManyCodes, "a Huffman table of more codes than it may hold"},
        {"impossible code lengths", impossibleLengths, "a Huffman table whose code lengths cannot exist"},
        {"an undefined table", undefinedTable, "a scan that uses a Huffman table it never defined"},
        {"fill bytes before the start", "\xFF\xFF" + tooManyCodes,
         "a Huffman table of more codes than it may hold"},
        {"cut inside a table", good.substr(0, table + 8), "has a segment that runs past the end of the data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Picture::decode(c.bytes, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(error.starts_with("not a picture: the JPEG at byte ")) << error;
    }
}

} // namespace
} // namespace furrow
