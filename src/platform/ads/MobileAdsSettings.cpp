/*
 * Lists, as member pointers, the fields that scripts may set by name on the ad settings and on the
 * native creative.
 */
#include "platform/ads/MobileAdsSettings.h"

#include "platform/core/Declare.h"

namespace furrow {

// Holds only the texts and the star rating; the pictures and the custom-template assets are left
// out.
void NativeAdCreative::declare(RecordBuilder<NativeAdCreative>& r) {
    r.fields<&NativeAdCreative::headline, &NativeAdCreative::body, &NativeAdCreative::callToAction,
             &NativeAdCreative::advertiser, &NativeAdCreative::store, &NativeAdCreative::price,
             &NativeAdCreative::starRating>();
}

// A field missing from this list still compiles and keeps its default, but is not declared to
// scripts. nativeCreative is absent because its fields have their own declaration above.
void MobileAdsSettings::declare(RecordBuilder<MobileAdsSettings>& r) {
    r.fields<&MobileAdsSettings::loadLatencySeconds, &MobileAdsSettings::fillRate,
             &MobileAdsSettings::noFillMessage, &MobileAdsSettings::failAll,
             &MobileAdsSettings::failingAdUnits, &MobileAdsSettings::failureMessage,
             &MobileAdsSettings::interstitialSeconds, &MobileAdsSettings::interstitialCloseSeconds,
             &MobileAdsSettings::rewardedVideoSeconds, &MobileAdsSettings::skipRewardedVideos,
             &MobileAdsSettings::rewardType, &MobileAdsSettings::rewardAmount,
             &MobileAdsSettings::clickAwaySeconds, &MobileAdsSettings::customTemplateId>();
}

} // namespace furrow
