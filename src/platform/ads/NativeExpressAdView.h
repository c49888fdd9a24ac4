#pragma once
// A native express view of the mobile ad SDK: a native ad the network renders into a view of the
// given size.

#include "platform/ads/AdView.h"
#include "platform/ads/MobileAds.h"

namespace furrow {

class NativeExpressAdView final : public AdView {
public:
    NativeExpressAdView(std::string adUnitId, AdSize size, AdPosition position,
                        MobileAds& sdk = MobileAds::current())
        : AdView(sdk, "native express", std::move(adUnitId), size, position) {}
};

} // namespace furrow
