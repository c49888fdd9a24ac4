#pragma once
// The ad networks a sequence can name, the banner sizes and the Android store the build targets.
// Values are fixed: scenes store them by name, logs print them by name.

#include "platform/core/Reflection.h"

#include <span>
#include <string_view>

namespace furrow {

enum class AdNetwork {
    EMPTY = 0,
    ADMOBINTERSTITIAL = 1,
    ADMOBHOUSEINTERSTITIAL = 2,
    ORVEXINTERSTITIAL = 3,
    ADMOBREWARDEDVIDEO = 4,
    VideoNetVideo = 5,
    VideoNetRewardedVideo = 6,
};

enum class BannerSize { Banner = 0, MediumRectangle = 1, IABBanner = 2, Leaderboard = 3, SmartBanner = 4 };

enum class AndroidStore { Google = 0, Amazon = 1 };

std::span<const EnumEntry> enumEntries(AdNetwork);
std::span<const EnumEntry> enumEntries(BannerSize);
std::span<const EnumEntry> enumEntries(AndroidStore);

/// The value's name as the logs print it ("ADMOBINTERSTITIAL"); a value outside the set prints
/// as its number.
[[nodiscard]] std::string adNetworkName(AdNetwork network);

} // namespace furrow
