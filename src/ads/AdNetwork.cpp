/*
 * Holds the name and number tables behind the ad enums and looks up network names for the logs.
 * Each enumEntries overload ignores its argument's value: the type alone selects the table.
 */
#include "ads/AdNetwork.h"

#include <array>
#include <string>

namespace furrow {

namespace {

// Names and numbers repeat the enum in the header, so a new enumerator needs an entry here as
// well.
constexpr std::array kAdNetworks{
    EnumEntry{"EMPTY", 0},
    EnumEntry{"ADMOBINTERSTITIAL", 1},
    EnumEntry{"ADMOBHOUSEINTERSTITIAL", 2},
    EnumEntry{"ORVEXINTERSTITIAL", 3},
    EnumEntry{"ADMOBREWARDEDVIDEO", 4},
    EnumEntry{"VideoNetVideo", 5},
    EnumEntry{"VideoNetRewardedVideo", 6},
};

constexpr std::array kBannerSizes{
    EnumEntry{"Banner", 0},      EnumEntry{"MediumRectangle", 1}, EnumEntry{"IABBanner", 2},
    EnumEntry{"Leaderboard", 3}, EnumEntry{"SmartBanner", 4},
};

constexpr std::array kAndroidStores{EnumEntry{"Google", 0}, EnumEntry{"Amazon", 1}};

} // namespace

std::span<const EnumEntry> enumEntries(AdNetwork) {
    return kAdNetworks;
}
std::span<const EnumEntry> enumEntries(BannerSize) {
    return kBannerSizes;
}
std::span<const EnumEntry> enumEntries(AndroidStore) {
    return kAndroidStores;
}

// Searches the table by number: 4 gives "ADMOBREWARDEDVIDEO", while 9 matches no entry and gives
// "9".
std::string adNetworkName(AdNetwork network) {
    const int value = static_cast<int>(network);
    for (const EnumEntry& entry : kAdNetworks) {
        if (entry.value == value) {
            return std::string(entry.name);
        }
    }
    return std::to_string(value);
}

} // namespace furrow
