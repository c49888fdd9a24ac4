#pragma once
// The mobile ad SDK's one shared rewarded video. Each load replaces the video waiting to be shown;
// a show plays it: opening, started, then (when watched to the end) rewarded and closed.

#include "platform/ads/AdRequest.h"
#include "platform/ads/LoadableAd.h"

namespace furrow {

class MobileAds;

class RewardBasedVideoAd final : public LoadableAd {
public:
    /// The shared object of the engine that runs now.
    [[nodiscard]] static RewardBasedVideoAd& Instance();

    AdEvent<EventArgs> OnAdOpening;
    AdEvent<EventArgs> OnAdStarted;
    AdEvent<Reward> OnAdRewarded;
    AdEvent<EventArgs> OnAdClosed;
    AdEvent<EventArgs> OnAdLeavingApplication;

    /// Loads a video for `adUnitId` (which adUnitId() then reports); a loaded video is replaced.
    void LoadAd(const AdRequest& request, std::string adUnitId);
    [[nodiscard]] bool IsLoaded() const noexcept { return loaded_; }
    void Show();
    [[nodiscard]] bool isShowing() const noexcept { return showing_; }
    [[nodiscard]] AdCoverage coverage(Vec2 screenSize) const override;

private:
    friend class MobileAds;
    explicit RewardBasedVideoAd(MobileAds& sdk);

    bool showing_ = false;
};

} // namespace furrow
