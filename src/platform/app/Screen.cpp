/*
 * Replaces the shared screen size when both sides are in range; otherwise it logs an error and
 * keeps the previous size.
 */
#include "platform/app/Screen.h"

#include "platform/core/Engine.h"

namespace furrow {

namespace {
constexpr int kLargestSide = 16384;
}

void Screen::setSize(int width, int height) {
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) {
        engine().error("Screen size {}x{} refused: each side is 1 to {} pixels", width, height, kLargestSide);
        return;
    }
    size_ = {static_cast<float>(width), static_cast<float>(height)};
}

} // namespace furrow
