#pragma once
// PNG bytes of a picture, for tests that serve or decode pictures.

#include <cstdint>
#include <string>
#include <vector>

namespace furrow::testing {

/// `rgba` holds 4 bytes a pixel, rows top to bottom.
std::string pngBytes(int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace furrow::testing
