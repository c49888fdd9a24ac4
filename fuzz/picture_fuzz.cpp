// Picture::decode: any bytes give a picture whose pixels fill its size, within the largest size
// accepted, or one line saying why not.

#include "Fuzzing.h"

#include "platform/net/Picture.h"

#include <fmt/format.h>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string error;
    const auto picture = furrow::Picture::decode(furrow::fuzz::text(data, size), error);
    if (!picture) {
        furrow::fuzz::expectOneLine("Picture::decode", error);
        return 0;
    }
    const std::int64_t pixels = std::int64_t{picture->width} * picture->height;
    if (picture->width <= 0 || picture->height <= 0 || pixels > furrow::Picture::kMaxPixels ||
        picture->rgba.size() != static_cast<std::size_t>(pixels) * 4) {
        furrow::fuzz::fail("Picture::decode",
                           fmt::format("a {} x {} picture with {} bytes of pixels", picture->width,
                                       picture->height, picture->rgba.size()));
    }
    return 0;
}
