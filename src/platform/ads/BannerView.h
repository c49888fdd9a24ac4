#pragma once
// A banner view of the mobile ad SDK.

#include "platform/ads/AdView.h"
#include "platform/ads/MobileAds.h"

namespace furrow {

class BannerView final : public AdView {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position, MobileAds& sdk = MobileAds::current())
        : AdView(sdk, "banner", std::move(adUnitId), size, position) {}
};

} // namespace furrow
