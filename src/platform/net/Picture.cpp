#include "platform/net/Picture.h"

#include <fmt/format.h>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE declared first
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

namespace furrow {

namespace {

/// What a decoder fills in and everything it allocates. A decoder's error handler jumps back to
/// where decoding began (setjmp), past the frames between: so those frames hold nothing that needs
/// destroying, and this lives in the frame that started it all.
struct Decoding {
    std::string_view bytes;
    std::size_t read = 0;
    Picture picture;
    std::vector<std::uint8_t> indices; // of a palette picture
    std::vector<std::uint8_t*> rows;
    std::string why; // why it gives up, worded to follow "the PNG " or "the JPEG "
};

void giveUp(Decoding& decoding, std::string_view decodersMessage) {
    if (decoding.why.empty()) {
        decoding.why = fmt::format("is damaged: {}", decodersMessage);
    }
}

bool tooLarge(std::uint32_t width, std::uint32_t height, std::string& why) {
    if (static_cast<std::int64_t>(width) * height <= Picture::kMaxPixels) {
        return false;
    }
    why = fmt::format("is {} x {} pixels, larger than allowed", width, height);
    return true;
}

// PNG, by libpng: every chunk's CRC checked, any error libpng would let pass (a palette index past
// the palette, image data past the picture's end) taken as an error, the file read to its end.

[[noreturn]] void pngError(png_structp png, png_const_charp message) {
    giveUp(*static_cast<Decoding*>(png_get_error_ptr(png)), message);
    png_longjmp(png, 1);
}

void pngWarning(png_structp /*png*/, png_const_charp /*message*/) {
    // What libpng only warns about it has already dealt with soundly (an unknown chunk skipped).
}

void pngRead(png_structp png, png_bytep data, std::size_t length) {
    auto& decoding = *static_cast<Decoding*>(png_get_io_ptr(png));
    if (decoding.bytes.size() - decoding.read < length) {
        decoding.why = "ends before the picture does";
        png_error(png, "truncated");
    }
    std::memcpy(data, decoding.bytes.data() + decoding.read, length);
    decoding.read += length;
}

/// libpng's own check of palette indices misses an index equal to the palette's length, and an
/// index past it would be shown in a colour the file never gave: the indices are looked up here.
void lookUpPalette(png_structp png, png_infop info, Decoding& decoding) {
    png_colorp palette = nullptr;
    int colours = 0;
    png_get_PLTE(png, info, &palette, &colours);
    png_bytep alphas = nullptr;
    int opaqueFrom = 0;
    png_get_tRNS(png, info, &alphas, &opaqueFrom, nullptr);
    std::uint8_t* out = decoding.picture.rgba.data();
    for (const png_byte index : decoding.indices) {
        if (index >= colours) {
            decoding.why =
                fmt::format("is damaged: a pixel uses colour {} of a palette of {}", index, colours);
            png_error(png, "palette index");
        }
        *out++ = palette[index].red;
        *out++ = palette[index].green;
        *out++ = palette[index].blue;
        *out++ = index < opaqueFrom ? alphas[index] : 0xFF;
    }
}

[[gnu::noinline]] void readPng(png_structp png, png_infop info, Decoding& decoding) {
    png_set_read_fn(png, &decoding, pngRead);
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_set_benign_errors(png, 0);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (tooLarge(width, height, decoding.why)) {
        png_error(png, "too large");
    }
    const bool paletted = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    if (paletted) {
        png_set_packing(png); // one index a byte
    } else {
        png_set_expand(png);
        png_set_scale_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t pixelBytes = paletted ? 1 : 4;
    const std::size_t rowBytes = std::size_t{width} * pixelBytes;
    if (png_get_rowbytes(png, info) != rowBytes) {
        png_error(png, "its pixels do not convert to 8-bit RGBA");
    }
    decoding.picture.width = static_cast<int>(width);
    decoding.picture.height = static_cast<int>(height);
    decoding.picture.rgba.resize(std::size_t{width} * height * 4);
    if (paletted) {
        decoding.indices.resize(rowBytes * height);
    }
    png_bytep pixels = paletted ? decoding.indices.data() : decoding.picture.rgba.data();
    decoding.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        decoding.rows[y] = pixels + rowBytes * y;
    }
    png_read_image(png, decoding.rows.data());
    png_read_end(png, nullptr);
    if (paletted) {
        lookUpPalette(png, info, decoding);
    }
}

bool decodePngInto(png_structp png, png_infop info, Decoding& decoding) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    readPng(png, info, decoding);
    return true;
}

bool decodePng(Decoding& decoding) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding, pngError, pngWarning);
    if (png == nullptr) {
        giveUp(decoding, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    const bool decoded = info != nullptr && decodePngInto(png, info, decoding);
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    return decoded;
}

// JPEG, by libjpeg-turbo: what it only warns about (data that ends early, which it would fill with
// grey, or corrupt data it would skip) is a refusal too.

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    Decoding* decoding;
};

[[noreturn]] void jpegFail(j_common_ptr jpeg) {
    auto* errors = reinterpret_cast<JpegErrors*>(jpeg->err);
    char message[JMSG_LENGTH_MAX];
    (*jpeg->err->format_message)(jpeg, message);
    giveUp(*errors->decoding, message);
    std::longjmp(errors->jump, 1);
}

void jpegMessage(j_common_ptr jpeg, int level) {
    if (level >= 0) {
        return; // trace messages
    }
    // A warning: the data is damaged.
    Decoding& decoding = *reinterpret_cast<JpegErrors*>(jpeg->err)->decoding;
    if (jpeg->err->msg_code == JWRN_JPEG_EOF) {
        decoding.why = "ends before the picture does";
    } else if (jpeg->err->msg_code == JWRN_HIT_MARKER) {
        const auto* frame = reinterpret_cast<j_decompress_ptr>(jpeg);
        decoding.why = fmt::format("has data for only part of its {} x {} pixels", frame->image_width,
                                   frame->image_height);
    }
    jpegFail(jpeg);
}

[[gnu::noinline]] void readJpeg(jpeg_decompress_struct& jpeg, Decoding& decoding) {
    jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(decoding.bytes.data()),
                 static_cast<unsigned long>(decoding.bytes.size()));
    jpeg_read_header(&jpeg, TRUE);
    if (tooLarge(jpeg.image_width, jpeg.image_height, decoding.why)) {
        jpegFail(reinterpret_cast<j_common_ptr>(&jpeg));
    }
    jpeg.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&jpeg);
    const std::size_t rowBytes = std::size_t{jpeg.output_width} * 4;
    decoding.picture.width = static_cast<int>(jpeg.output_width);
    decoding.picture.height = static_cast<int>(jpeg.output_height);
    decoding.picture.rgba.resize(rowBytes * jpeg.output_height);
    while (jpeg.output_scanline < jpeg.output_height) {
        JSAMPROW row = decoding.picture.rgba.data() + rowBytes * jpeg.output_scanline;
        jpeg_read_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_decompress(&jpeg);
}

bool decodeJpegInto(jpeg_decompress_struct& jpeg, JpegErrors& errors, Decoding& decoding) {
    if (setjmp(errors.jump)) {
        return false;
    }
    jpeg_create_decompress(&jpeg);
    readJpeg(jpeg, decoding);
    return true;
}

bool decodeJpeg(Decoding& decoding) {
    jpeg_decompress_struct jpeg{};
    JpegErrors errors{};
    jpeg.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFail;
    errors.manager.emit_message = jpegMessage;
    errors.decoding = &decoding;
    const bool decoded = decodeJpegInto(jpeg, errors, decoding);
    jpeg_destroy_decompress(&jpeg);
    return decoded;
}

} // namespace

std::optional<Picture> Picture::decode(std::string_view bytes, std::string& error) {
    constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
    constexpr std::string_view kJpegStart("\xFF\xD8", 2);
    if (bytes.empty()) {
        error = "not a picture: the body is empty";
        return std::nullopt;
    }
    Decoding decoding;
    decoding.bytes = bytes;
    std::string_view format;
    bool decoded = false;
    if (bytes.starts_with(kPngSignature)) {
        format = "PNG";
        decoded = decodePng(decoding);
    } else if (bytes.starts_with(kJpegStart)) {
        format = "JPEG";
        decoded = decodeJpeg(decoding);
    } else {
        error = "not a picture: neither a PNG nor a JPEG";
        return std::nullopt;
    }
    if (!decoded) {
        error = fmt::format("not a picture: the {} {}", format, decoding.why);
        return std::nullopt;
    }
    return std::move(decoding.picture);
}

} // namespace furrow
