#pragma once
// A full-screen interstitial of the mobile ad SDK. One load gives one show: after it is shown the
// ad is no longer loaded, and a new load is needed for the next show.

#include "platform/ads/AdRequest.h"
#include "platform/ads/LoadableAd.h"
#include "platform/ads/MobileAds.h"

namespace furrow {

class InterstitialAd final : public LoadableAd {
public:
    explicit InterstitialAd(std::string adUnitId, MobileAds& sdk = MobileAds::current())
        : LoadableAd(sdk, "interstitial", std::move(adUnitId)) {}

    AdEvent<EventArgs> OnAdOpening;
    AdEvent<EventArgs> OnAdClosed;
    AdEvent<EventArgs> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request);
    [[nodiscard]] bool IsLoaded() const noexcept { return loaded_ && !isDestroyed(); }
    /// Shows the loaded ad full screen; an ad that is not loaded is not shown (one warning).
    void Show();
    void Destroy();

    /// On screen from Show until the simulated user closes it.
    [[nodiscard]] bool isShowing() const noexcept { return showing_; }
    /// The simulated user taps the ad on screen and leaves the application; it closes when they
    /// come back.
    void simulateClick();

    [[nodiscard]] AdCoverage coverage(Vec2 screenSize) const override;
    /// The close button, in the top-right corner, closes the ad once the SDK's delay has passed.
    void touched(Vec2 point, Vec2 screenSize) override;
    /// On screen with its close button shown: the SDK's delay has passed since the show.
    [[nodiscard]] bool closeButtonShown() const;
    /// The close button's side, in pixels.
    static constexpr float kCloseButtonSize = 100;

private:
    void close();

    bool showing_ = false;
    double shownAt_ = 0; // unscaled seconds
    bool clicked_ = false;
};

} // namespace furrow
