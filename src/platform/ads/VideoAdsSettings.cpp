/*
 * Supplies the reflection data for the video network's settings: the names of the show results,
 * and the settings fields that can be reached by name.
 */
#include "platform/ads/VideoAdsSettings.h"

#include "platform/core/Declare.h"

namespace furrow {

// The argument's value is unused; its type selects the overload. The table is static, so the
// returned span stays valid after the call.
std::span<const EnumEntry> enumEntries(ShowResult) noexcept {
    static constexpr EnumEntry entries[] = {
        {"Failed", static_cast<int>(ShowResult::Failed)},
        {"Skipped", static_cast<int>(ShowResult::Skipped)},
        {"Finished", static_cast<int>(ShowResult::Finished)},
    };
    return entries;
}

// A new setting must be added here as well as to the struct to be reachable by name.
void VideoAdsSettings::declare(RecordBuilder<VideoAdsSettings>& r) {
    r.field<&VideoAdsSettings::supported>("supported")
        .field<&VideoAdsSettings::initializeLatencySeconds>("initializeLatencySeconds")
        .field<&VideoAdsSettings::loadLatencySeconds>("loadLatencySeconds")
        .field<&VideoAdsSettings::retrySeconds>("retrySeconds")
        .field<&VideoAdsSettings::fillRate>("fillRate")
        .field<&VideoAdsSettings::failAll>("failAll")
        .field<&VideoAdsSettings::failingPlacements>("failingPlacements")
        .field<&VideoAdsSettings::videoSeconds>("videoSeconds")
        .field<&VideoAdsSettings::outcome>("outcome")
        .field<&VideoAdsSettings::placements>("placements");
}

} // namespace furrow
