/*
 * Builds small PNG and JPEG files in memory and checks that decoding gives the right RGBA pixels
 * or the exact reason for a refusal. The PNGs are put together chunk by chunk with zlib, so that a
 * single field, checksum or length can be wrong while the rest stays valid. The JPEGs come from
 * libjpeg and are then damaged by overwriting or cutting bytes at offsets counted from their
 * markers. Tables of named cases drive most tests, each with its bytes and the expected pixels or
 * message.
 */
#include "platform/net/Picture.h"

#include "support/PngBytes.h"

#include <gtest/gtest.h>

#include <cstdio> // jpeglib.h needs FILE declared first
#include <jpeglib.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace furrow {
namespace {

// Most significant byte first, as PNG stores its numbers: 5000 is 0x1388 and gives 00 00 13 88.
std::string bigEndian(std::uint32_t value) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>((value >> shift) & 0xFF);
    }
    return bytes;
}

// One PNG chunk: length, type, data and the checksum of type and data.
std::string chunk(std::string_view type, std::string_view data) {
    std::string typeAndData = std::string(type) + std::string(data);
    const auto crc =
        crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), static_cast<uInt>(typeAndData.size()));
    // The length counts the data alone, without type and checksum, while the checksum covers type
    // and data but not the length.
    return bigEndian(static_cast<std::uint32_t>(data.size())) + typeAndData +
           bigEndian(static_cast<std::uint32_t>(crc));
}

// After the size come bit depth and colour type, one byte each, then three zero bytes for
// compression, filter and interlace method. The colour types used here are 0 for grey, 3 for
// palette and 6 for RGBA.
std::string header(std::uint32_t width, std::uint32_t height, char colourType, char bitDepth = 8) {
    return chunk("IHDR", bigEndian(width) + bigEndian(height) + bitDepth + colourType + std::string(3, '\0'));
}

// Rows of filter byte 0 then the row's bytes, compressed as a PNG's image data.
std::string imageData(const std::vector<std::string>& rows) {
    std::string raw;
    for (const std::string& row : rows) {
        // Adding a char to a string puts one zero byte in front, so a row of two grey pixels takes
        // three bytes.
        raw += '\0' + row;
    }
    // The size goes in as the room available, the worst case for this input, and comes back as the
    // length really written; the string is cut to that afterwards.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    packed.resize(size);
    return packed;
}

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
// These constants are built at run time in the order they stand in the file, so those that use
// others, such as the complete grey picture, have to stay below them.
const std::string kEnd = chunk("IEND", "");

// A 2 x 1 palette picture of two colours, its pixels indexing `first` and `second`.
std::string palettePng(char first, char second) {
    // Entry 0 is red (FF 00 00) and entry 1 is blue (00 00 FF). The explicit length 6 is needed
    // because the literal holds zero bytes, at which a plain conversion would stop.
    return kSignature + header(2, 1, 3) + chunk("PLTE", std::string("\xFF\0\0\0\0\xFF", 6)) +
           chunk("IDAT", imageData({std::string{first, second}})) + kEnd;
}

// A 2 x 2 grey picture: black and white above, white and black below.
const std::string kGreyRows = imageData({std::string("\0\xFF", 2), std::string("\xFF\0", 2)});
const std::string kGreyPng = kSignature + header(2, 2, 0) + chunk("IDAT", kGreyRows) + kEnd;

// Takes a copy, so the caller's bytes stay whole. Flipping one bit always changes the byte,
// whatever its value, which writing a fixed byte would not ensure.
std::string withByteFlipped(std::string bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    return bytes;
}

TEST(Picture, SoundPngsDecodeToTheirRgbaPixels) {
    const std::vector<std::uint8_t> black{0, 0, 0, 255};
    const std::vector<std::uint8_t> white{255, 255, 255, 255};
    const std::vector<std::uint8_t> red{255, 0, 0, 255};
    const std::vector<std::uint8_t> blue{0, 0, 255, 255};
    const auto joined = [](std::initializer_list<std::vector<std::uint8_t>> pixels) {
        std::vector<std::uint8_t> all;
        for (const auto& pixel : pixels) {
            all.insert(all.end(), pixel.begin(), pixel.end());
        }
        return all;
    };
    // All twelve values differ and the alphas are partial, so swapped channels, or colours
    // multiplied by their alpha, would show up.
    const std::vector<std::uint8_t> translucent{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    const struct {
        const char* name;
        std::string bytes;
        int width;
        int height;
        std::vector<std::uint8_t> rgba;
    } cases[] = {
        {"RGBA with alpha", testing::pngBytes(3, 1, translucent), 3, 1, translucent},
        {"grey, given an opaque alpha", kGreyPng, 2, 2, joined({black, white, white, black})},
        {"a palette", palettePng(1, 0), 2, 1, joined({blue, red})},
        // Legal: the image data may be split anywhere, even before its first byte.
        {"an empty first IDAT",
         kSignature + header(2, 2, 0) + chunk("IDAT", "") + chunk("IDAT", kGreyRows) + kEnd, 2, 2,
         joined({black, white, white, black})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto picture = Picture::decode(c.bytes, error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->width, c.width);
        EXPECT_EQ(picture->height, c.height);
        EXPECT_EQ(picture->rgba, c.rgba);
    }
}

TEST(Picture, DamagedOrOversizedPngsAreRefusedWithTheirReason) {
    const std::string sound = kGreyPng;
    // The search finds the chunk's type, and its length field lies 4 bytes before that. So iend is
    // where the last chunk begins, and iend - 1 is the final checksum byte of the image data
    // chunk.
    const std::size_t iend = sound.find("IEND") - 4;
    // The keyword of 7 bytes, a zero byte and 5 bytes of text make 13; the length is given because
    // of the zero in the middle.
    const std::string text = chunk("tEXt", std::string("Comment\0hello", 13));
    // Each message names the first thing wrong. Of the two overlong chunks, the one claiming 2^30
    // bytes is refused for its size, while the one claiming 20 with a single byte present counts
    // as a file that ends too early. The palette case uses index 2, one past the entries 0 and 1.
    const struct {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"empty", "", "not a picture: the body is empty"},
        {"text", "<html>not found</html>", "not a picture: neither a PNG nor a JPEG"},
        {"cut after the header", kSignature + header(4, 4, 6),
         "not a picture: the PNG ends before the picture does"},
        {"cut after its image data", sound.substr(0, iend),
         "not a picture: the PNG ends before the picture does"},
        {"image data for one row of two",
         kSignature + header(2, 2, 0) + chunk("IDAT", imageData({std::string("\0\xFF", 2)})) + kEnd,
         "not a picture: the PNG is damaged: Not enough image data"},
        {"a palette index past the palette", palettePng(0, 2),
         "not a picture: the PNG is damaged: a pixel uses colour 2 of a palette of 2"},
        {"a broken image data checksum", withByteFlipped(sound, iend - 1),
         "not a picture: the PNG is damaged: IDAT: CRC error"},
        {"a broken text checksum",
         kSignature + header(2, 2, 0) + withByteFlipped(text, text.size() - 1) + chunk("IDAT", kGreyRows) +
             kEnd,
         "not a picture: the PNG is damaged: tEXt: CRC error"},
        {"a huge claim", kSignature + header(5000, 5000, 6) + chunk("IDAT", "") + kEnd,
         "not a picture: the PNG is 5000 x 5000 pixels, larger than allowed"},
        // 42 bytes that announce a gigabyte of image data.
        {"a chunk longer than the picture", kSignature + header(4, 4, 6) + bigEndian(1u << 30) + "IDATx",
         "not a picture: the PNG is damaged: IDAT: chunk data is too large"},
        {"a chunk longer than the body", kSignature + header(4, 4, 6) + bigEndian(20) + "IDATx",
         "not a picture: the PNG ends before the picture does"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Picture::decode(c.bytes, error).has_value());
        EXPECT_EQ(error, c.error);
    }
}

// A JPEG of a width x height grey gradient.
std::string jpegBytes(int width, int height) {
    // Widened before multiplying, so the product is formed in size_t and not in int.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Values wrap at 256: an 8 x 8 picture climbs once from 0 to 252, a 16 x 16 one repeats
        // that climb four times.
        pixels[i] = static_cast<unsigned char>(i * 4);
    }
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before the compressor is created, since creating it can
    // already report an error.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 the library allocates the memory itself and leaves it to the
    // caller, which is why it is copied and freed at the end.
    jpeg_mem_dest(&jpeg, &buffer, &size);
    jpeg.image_width = static_cast<JDIMENSION>(width);
    jpeg.image_height = static_cast<JDIMENSION>(height);
    jpeg.input_components = 1;
    jpeg.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&jpeg);
    // TRUE keeps the quantisation tables within baseline limits, so the frame header is written as
    // SOF0, the marker that claimingSize searches for.
    jpeg_set_quality(&jpeg, 90, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    for (int y = 0; y < height; ++y) {
        JSAMPROW row = pixels.data() + static_cast<std::size_t>(y) * width;
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

// The bytes with the size in the frame header (SOF0) replaced.
std::string claimingSize(std::string jpeg, std::uint16_t width, std::uint16_t height) {
    // From the marker on come 2 marker bytes, 2 length bytes and 1 precision byte, then the height
    // at 5 and the width at 7, high byte first. 4096 is 0x1000 and becomes 10 00. The input must
    // contain an SOF0 marker, as the output of jpegBytes does.
    const std::size_t frame = jpeg.find("\xFF\xC0");
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

TEST(Picture, ASoundJpegDecodesToOpaqueGreyPixels) {
    std::string error;
    const auto picture = Picture::decode(jpegBytes(8, 8), error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 8);
    EXPECT_EQ(picture->height, 8);
    ASSERT_EQ(picture->rgba.size(), 8u * 8u * 4u);
    // The first pixel is near black, the last near 63 * 4 = 252; grey, opaque.
    EXPECT_LE(picture->rgba[0], 8);
    // Pixel 63 starts at byte 63 * 4. The bounds leave some room because JPEG is lossy, so exact
    // values can't be expected.
    EXPECT_GE(picture->rgba[63 * 4], 240);
    EXPECT_EQ(picture->rgba[63 * 4], picture->rgba[63 * 4 + 2]);
    EXPECT_EQ(picture->rgba[3], 255);
}

TEST(Picture, DamagedOrOversizedJpegsAreRefusedWithTheirReason) {
    const std::string good = jpegBytes(16, 16);
    // Skips the 2 marker bytes and the 2 length bytes to the table's class and number byte; the 16
    // counts of codes per length follow it.
    const std::size_t table = good.find("\xFF\xC4") + 4; // the first table of the DHT segment
    const std::size_t scan = good.find("\xFF\xDA");
    // A failed search gives npos, and adding 4 wraps it round, so it is compared with the same
    // wrapped sum.
    ASSERT_NE(table, std::string::npos + 4);
    ASSERT_NE(scan, std::string::npos);
    std::string tooManyCodes = good; // 255 codes of 9 bits and 2 of 10: 257 in all
    // Replaces just the 16 counts and keeps the file's length, so every later offset, scan
    // included, still fits.
    tooManyCodes.replace(table + 1, 16, std::string("\0\0\0\0\0\0\0\0\xFF\x02\0\0\0\0\0\0", 16));
    std::string undefinedTable = good;
    // After the marker and length come the number of components, the component's id and then this
    // byte: its high half picks the DC table and its low half the AC table.
    undefinedTable[scan + 6] = '\x33'; // the component decodes with tables 3, never defined
    // The first cut ends among the table's 16 counts. The second leaves 10 bytes of picture data,
    // since the scan header of a single component takes 10 bytes from its marker.
    const struct {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"more than 256 codes", tooManyCodes,
         "not a picture: the JPEG is damaged: Bogus Huffman table definition"},
        {"an undefined table", undefinedTable,
         "not a picture: the JPEG is damaged: Huffman table 0x03 was not defined"},
        {"cut inside a table", good.substr(0, table + 8),
         "not a picture: the JPEG ends before the picture does"},
        {"cut inside its scan", good.substr(0, scan + 20),
         "not a picture: the JPEG ends before the picture does"},
        // The data of a 16 x 16 picture covers few of the blocks of a 4096 x 4096 one.
        {"data for a smaller picture", claimingSize(good, 4096, 4096),
         "not a picture: the JPEG has data for only part of its 4096 x 4096 pixels"},
        {"a huge claim", claimingSize(good, 5000, 5000),
         "not a picture: the JPEG is 5000 x 5000 pixels, larger than allowed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Picture::decode(c.bytes, error));
        // The error string is new for each case, so a message left over from the case before can't
        // pass for this one.
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
} // namespace furrow
