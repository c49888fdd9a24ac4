/*
 * Gives ad positions and sizes the text that load reports print.
 */
#include "platform/ads/AdSize.h"

#include <fmt/format.h>

namespace furrow {

std::string_view adPositionName(AdPosition position) noexcept {
    switch (position) {
    case AdPosition::Top:
        return "Top";
    case AdPosition::Bottom:
        return "Bottom";
    case AdPosition::TopLeft:
        return "TopLeft";
    case AdPosition::TopRight:
        return "TopRight";
    case AdPosition::BottomLeft:
        return "BottomLeft";
    case AdPosition::BottomRight:
        return "BottomRight";
    case AdPosition::Center:
        return "Center";
    }
    return "Top";
}

std::string AdSize::describe() const {
    // A smart banner stores -1 and -2 as its dimensions, so the flag is tested first to keep
    // "-1x-2" out of the text.
    return smart_ ? std::string("SmartBanner") : fmt::format("{}x{}", width_, height_);
}

} // namespace furrow
