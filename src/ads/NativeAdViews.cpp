/*
 * Supplies the native ad views with the scene names of the ad kinds, the cutting of texts and a
 * loader for one kind of ad.
 */
#include "ads/NativeAdViews.h"

#include <array>

namespace furrow {

namespace {

constexpr std::array kNativeAdTypes{
    EnumEntry{"CustomTemplate", static_cast<int>(NativeAdType::CustomTemplate)},
    EnumEntry{"AppInstall", static_cast<int>(NativeAdType::AppInstall)},
    EnumEntry{"Content", static_cast<int>(NativeAdType::Content)},
};

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool isContinuationByte(char c) noexcept {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::span<const EnumEntry> enumEntries(NativeAdType) {
    return kNativeAdTypes;
}

// Cuts where the first surplus character starts: "héllo" at 2 gives "hé", three bytes.
std::string shortened(std::string_view text, std::size_t characters, bool dots) {
    std::size_t counted = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (isContinuationByte(text[at])) {
            continue;
        }
        if (counted == characters) {
            return std::string(text.substr(0, at)) + (dots ? "..." : "");
        }
        ++counted;
    }
    return std::string(text);
}

std::unique_ptr<AdLoader> nativeLoader(const std::string& unit, NativeAdType kind) {
    AdLoader::Builder builder(unit);
    // Any kind other than AppInstall, CustomTemplate included, asks for content ads.
    if (kind == NativeAdType::AppInstall) {
        builder.ForAppInstallAd();
    } else {
        builder.ForContentAd();
    }
    return builder.Build();
}

} // namespace furrow
