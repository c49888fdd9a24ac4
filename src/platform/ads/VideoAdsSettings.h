#pragma once
// How the simulated video ad network behaves; scenario scripts and tests change these.

#include "platform/core/Reflection.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

/// How a shown video ended, as the network reports it.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

[[nodiscard]] std::span<const EnumEntry> enumEntries(ShowResult) noexcept;

struct VideoAdsSettings {
    static constexpr std::string_view recordName = "VideoAdsSettings";
    /// The settings a script's `ads video.NAME VALUE` step may change.
    static void declare(RecordBuilder<VideoAdsSettings>& r);

    /// The device supports the network at all.
    bool supported = true;
    /// Simulated time from Initialize to the network being initialised.
    double initializeLatencySeconds = 1.0;
    /// Simulated time for a placement to fetch a video (after initialising and after each show).
    double loadLatencySeconds = 2.0;
    /// A placement that got no video asks again after this long.
    double retrySeconds = 30.0;
    /// Share of fetches that fill, drawn from the engine's generator: 1 always, 0 never.
    float fillRate = 1.0f;
    /// Forced failures: every fetch, or the fetches of these placements, get no video.
    bool failAll = false;
    std::vector<std::string> failingPlacements;
    /// How long a video plays before its result.
    double videoSeconds = 15.0;
    /// How the simulated viewer ends every video.
    ShowResult outcome = ShowResult::Finished;
    /// The placements of the game on the network.
    std::vector<std::string> placements{"video", "rewardedVideo"};
};

} // namespace furrow
