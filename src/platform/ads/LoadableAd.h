#pragma once
// An ad object that is loaded before it is shown (views, interstitials, the rewarded video): the
// loaded and failed-to-load events and the loaded flag they share.

#include "platform/ads/AdObject.h"

#include <functional>
#include <string>
#include <string_view>

namespace furrow {

class LoadableAd : public AdObject {
public:
    AdEvent<EventArgs> OnAdLoaded;
    AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;

protected:
    using AdObject::AdObject;

    /// Starts a load; when it fills, marks the ad loaded, runs `onFilled` and raises OnAdLoaded,
    /// otherwise raises OnAdFailedToLoad with the SDK's message.
    void loadAndReport(std::string_view details, std::function<void()> onFilled = {});

    bool loaded_ = false;
};

} // namespace furrow
