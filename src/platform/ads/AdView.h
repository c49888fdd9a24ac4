#pragma once
// An ad view on screen (banner or native express): loads into a fixed size and position and is
// on screen while it is loaded, not hidden and not destroyed. It appears by itself when it loads,
// unless it was hidden before.

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSize.h"
#include "platform/ads/LoadableAd.h"

namespace furrow {

class AdView : public LoadableAd {
public:
    AdEvent<EventArgs> OnAdOpening;
    AdEvent<EventArgs> OnAdClosed;
    AdEvent<EventArgs> OnAdLeavingApplication;

    /// Starts loading; the loaded or failed event follows after the SDK's load latency.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    /// Removes the view for good: it leaves the screen and its pending events are dropped.
    void Destroy();

    [[nodiscard]] bool isLoaded() const noexcept { return loaded_; }
    [[nodiscard]] bool isHidden() const noexcept { return hidden_; }
    /// Loaded, not hidden and not destroyed.
    [[nodiscard]] bool isOnScreen() const noexcept { return loaded_ && !hidden_ && !isDestroyed(); }
    [[nodiscard]] AdSize size() const noexcept { return size_; }
    [[nodiscard]] AdPosition position() const noexcept { return position_; }

    /// The simulated user taps the view: opening and leaving-application events, then closed when
    /// the user comes back. Only a view on screen can be tapped.
    void simulateClick();

    /// Its rect while on screen: its size (a smart banner spans the width and is 32, 50 or 90
    /// pixels high as the screen is up to 400, up to 720 or more pixels high) at its position.
    [[nodiscard]] AdCoverage coverage(Vec2 screenSize) const override;

protected:
    AdView(MobileAds& sdk, std::string format, std::string adUnitId, AdSize size, AdPosition position);

private:
    AdSize size_;
    AdPosition position_;
    bool hidden_ = false;
};

} // namespace furrow
