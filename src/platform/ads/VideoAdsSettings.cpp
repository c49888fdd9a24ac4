/*
 * Gives the reflection layer the names of the show results and the list of settings fields it can
 * reach by name.
 */
#include "platform/ads/VideoAdsSettings.h"

#include "platform/core/Declare.h"

namespace furrow {

// The unnamed argument only selects the overload for this enum. The table is static, so the
// returned span stays valid after the call.
std::span<const EnumEntry> enumEntries(ShowResult) noexcept {
    static constexpr EnumEntry entries[] = {
        {"Failed", static_cast<int>(ShowResult::Failed)},
        {"Skipped", static_cast<int>(ShowResult::Skipped)},
        {"Finished", static_cast<int>(ShowResult::Finished)},
    };
    return entries;
}

void VideoAdsSettings::declare(RecordBuilder<VideoAdsSettings>& r) {
    r.fields<&VideoAdsSettings::supported, &VideoAdsSettings::initializeLatencySeconds,
             &VideoAdsSettings::loadLatencySeconds, &VideoAdsSettings::retrySeconds,
             &VideoAdsSettings::fillRate, &VideoAdsSettings::failAll, &VideoAdsSettings::failingPlacements,
             &VideoAdsSettings::videoSeconds, &VideoAdsSettings::outcome, &VideoAdsSettings::placements>();
}

} // namespace furrow
