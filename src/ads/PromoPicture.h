#pragma once
// How the promotion components name a picture in their "promo" trace lines: the file name of its
// address and its size ("tractor-town.png 64x32").

#include <string>
#include <string_view>

namespace furrow {

class Texture;

[[nodiscard]] std::string describePicture(std::string_view url, const Texture& texture);

} // namespace furrow
