#pragma once
// How the simulated mobile ad network behaves. Scenario scripts and tests change these between
// requests; a load's outcome is decided when it is requested.

#include "platform/core/Reflection.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

/// A picture of a native ad: where the network serves it from and its size in pixels.
struct AdTexture {
    std::string url;
    int width = 0;
    int height = 0;
    friend bool operator==(const AdTexture&, const AdTexture&) = default;
};

/// The creative every filled native ad carries.
struct NativeAdCreative {
    static constexpr std::string_view recordName = "NativeAdCreative";
    /// The texts a script's `ads native.NAME VALUE` step may change; the pictures it changes with
    /// `ads native.images` are read by the script runner.
    static void declare(RecordBuilder<NativeAdCreative>& r);

    std::string headline = "Harvest more with the Meadow Tractor";
    std::string body = "Plow, seed and water bigger fields in less time. Free to play, no account needed.";
    std::string callToAction = "Install";
    std::string advertiser = "Meadowlark Studio";
    std::string store = "App Store";
    std::string price = "Free";
    double starRating = 4.5;
    AdTexture icon{"https://ads.furrow.invalid/native/icon.png", 128, 128};
    AdTexture adChoicesLogo{"https://ads.furrow.invalid/native/adchoices.png", 40, 40};
    AdTexture logo{"https://ads.furrow.invalid/native/logo.png", 96, 96};
    std::vector<AdTexture> images{{"https://ads.furrow.invalid/native/image0.png", 1200, 627},
                                  {"https://ads.furrow.invalid/native/image1.png", 627, 627}};
    /// Assets of a custom-template ad, by asset name.
    std::map<std::string, std::string> customTexts{{"Headline", "Meadow Tractor"}};
    std::map<std::string, AdTexture> customImages{
        {"Image2", {"https://ads.furrow.invalid/native/custom-image2.png", 640, 360}},
        {"MainImage", {"https://ads.furrow.invalid/native/custom-main.png", 1200, 627}}};
};

struct MobileAdsSettings {
    static constexpr std::string_view recordName = "MobileAdsSettings";
    /// The settings a script's `ads NAME VALUE` step may change (all but the native creative); a
    /// setting added here is added to the declaration too.
    static void declare(RecordBuilder<MobileAdsSettings>& r);

    /// Simulated time from a load request to its loaded or failed event.
    double loadLatencySeconds = 1.0;
    /// Share of loads that fill, drawn from the engine's generator: 1 always, 0 never.
    float fillRate = 1.0f;
    std::string noFillMessage = "No fill";
    /// Forced failures: every load, or the loads of these ad units, fail with `failureMessage`.
    bool failAll = false;
    std::vector<std::string> failingAdUnits;
    std::string failureMessage = "Internal error";

    /// How long the simulated user watches an interstitial before closing it.
    double interstitialSeconds = 5.0;
    /// How long after an interstitial is shown its close button appears (a touch on it closes it).
    double interstitialCloseSeconds = 2.0;
    /// How long a rewarded video plays before it rewards and closes.
    double rewardedVideoSeconds = 30.0;
    /// The simulated user closes rewarded videos early: closed without a reward.
    bool skipRewardedVideos = false;
    std::string rewardType = "coins";
    double rewardAmount = 10;
    /// How long a user who tapped an ad stays away before the ad closes.
    double clickAwaySeconds = 3.0;

    NativeAdCreative nativeCreative;
    /// The template id a custom-template native ad is delivered with; empty: the one the loader
    /// asked for first (a game tells its templates apart by this id).
    std::string customTemplateId;
};

} // namespace furrow
