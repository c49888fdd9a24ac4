#include "platform/ads/MobileAdsSettings.h"

#include "platform/core/Declare.h"

namespace furrow {

void MobileAdsSettings::declare(RecordBuilder<MobileAdsSettings>& r) {
    r.field<&MobileAdsSettings::loadLatencySeconds>("loadLatencySeconds")
        .field<&MobileAdsSettings::fillRate>("fillRate")
        .field<&MobileAdsSettings::noFillMessage>("noFillMessage")
        .field<&MobileAdsSettings::failAll>("failAll")
        .field<&MobileAdsSettings::failingAdUnits>("failingAdUnits")
        .field<&MobileAdsSettings::failureMessage>("failureMessage")
        .field<&MobileAdsSettings::interstitialSeconds>("interstitialSeconds")
        .field<&MobileAdsSettings::interstitialCloseSeconds>("interstitialCloseSeconds")
        .field<&MobileAdsSettings::rewardedVideoSeconds>("rewardedVideoSeconds")
        .field<&MobileAdsSettings::skipRewardedVideos>("skipRewardedVideos")
        .field<&MobileAdsSettings::rewardType>("rewardType")
        .field<&MobileAdsSettings::rewardAmount>("rewardAmount")
        .field<&MobileAdsSettings::clickAwaySeconds>("clickAwaySeconds")
        .field<&MobileAdsSettings::customTemplateId>("customTemplateId");
}

} // namespace furrow
