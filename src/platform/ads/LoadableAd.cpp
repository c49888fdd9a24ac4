/*
 * Turns the outcome of a load into the loaded flag and one of two events.
 */
#include "platform/ads/LoadableAd.h"

#include "platform/ads/MobileAds.h"

namespace furrow {

void LoadableAd::loadAndReport(std::string_view details, std::function<void()> onFilled) {
    startLoad(details, [this, onFilled = std::move(onFilled)](const AdLoadOutcome& outcome) {
        if (outcome.filled) {
            // Set before the callbacks run, so an OnAdLoaded handler already finds the ad loaded.
            loaded_ = true;
            if (onFilled) {
                onFilled();
            }
            OnAdLoaded.invoke(*this, {});
        } else {
            OnAdFailedToLoad.invoke(*this, {outcome.message});
        }
    });
}

} // namespace furrow
