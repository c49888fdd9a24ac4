/*
 * Builds a short label for trace lines from a picture's address and its texture's size.
 */
#include "ads/PromoPicture.h"

#include "platform/core/PrintableText.h"
#include "platform/render/Texture.h"

#include <fmt/format.h>

namespace furrow {

std::string describePicture(std::string_view url, const Texture& texture) {
    const std::size_t slash = url.rfind('/');
    // An address without a slash is used whole; one ending in a slash gives an empty name.
    const std::string_view file = slash == std::string_view::npos ? url : url.substr(slash + 1);
    return fmt::format("{} {}x{}", printableText(file), texture.width(), texture.height());
}

} // namespace furrow
