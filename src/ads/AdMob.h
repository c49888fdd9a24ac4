#pragma once
// The AdMob adapter: one ad object per format on the mobile ad SDK (banner view, native express
// view, interstitial, house interstitial, the shared rewarded video) with request, show and hide.
// Its event handlers only log, except that a native view that loads while `hideNative` is set is
// hidden at once. The facade creates one together with itself and owns it.

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdSize.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace furrow {

class Engine;
class AdObject;
class BannerView;
class NativeExpressAdView;
class InterstitialAd;
class RewardBasedVideoAd;

/// The network's public sample units, used instead of the configured ids in a development build.
struct AdMobSampleUnits {
    std::string banner = "ca-app-pub-3940256099942544/6300978111";
    std::string nativeExpress = "ca-app-pub-3940256099942544/2177258514";
    std::string interstitial = "ca-app-pub-3940256099942544/1033173712";
    std::string rewardedVideo = "ca-app-pub-3940256099942544/5224354917";
};

class AdMob {
public:
    explicit AdMob(Engine& engine);
    ~AdMob();
    AdMob(const AdMob&) = delete;
    AdMob& operator=(const AdMob&) = delete;

    /// Present once a banner was requested.
    std::unique_ptr<BannerView> bannerView;
    /// The SDK's shared rewarded video, taken by the first RequestRewardBasedVideo.
    RewardBasedVideoAd* rewardBasedVideo = nullptr;
    /// Hide the native view as soon as it has loaded.
    bool hideNative = false;

    // Test-device identifiers of the studio's phones; no request attaches them.
    std::string note5 = "2F1B2C8A7D6E5F40";
    std::string lgg2 = "9A3C4E5F60718293";
    std::string s6 = "4B5C6D7E8F901A2B";
    std::string tab = "C1D2E3F405162738";
    std::string lgg3 = "7E8F9A0B1C2D3E4F";
    std::string lgg3b = "5061728394A5B6C7";

    AdMobSampleUnits sampleUnits;

    void RequestBanner(const std::string& adID, AdSize adSize, AdPosition adPosition);
    void ShowAdmobBanner();
    void HideAdmobBanner();
    void RequestNativeExpressAdView(const std::string& adID, AdPosition adPosition);
    void ShowAdmobNative();
    void HideAdmobNative();
    [[nodiscard]] bool hasNativeView() const noexcept { return nativeExpressAdView != nullptr; }
    void RequestInterstitial(const std::string& adUnitId);
    /// Shows the interstitial if it is loaded; true when shown.
    bool ShowInterstitial();
    void RequestHouseInterstitial(const std::string& adUnitId);
    bool ShowHouseInterstitial();
    void RequestRewardBasedVideo(const std::string& adUnitId);

    void HandleOnAdLoadedNative(AdObject& sender, const EventArgs& args);
    void HandleOnAdLoaded(AdObject& sender, const EventArgs& args);
    void HandleOnAdFailedToLoad(AdObject& sender, const AdFailedToLoadEventArgs& args);
    void HandleOnAdOpened(AdObject& sender, const EventArgs& args);
    void HandleOnAdClosed(AdObject& sender, const EventArgs& args);
    void HandleOnAdLeavingApplication(AdObject& sender, const EventArgs& args);
    void HandleRewardBasedVideoLoaded(AdObject& sender, const EventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(AdObject& sender, const AdFailedToLoadEventArgs& args);
    void HandleRewardBasedVideoOpened(AdObject& sender, const EventArgs& args);
    void HandleRewardBasedVideoStarted(AdObject& sender, const EventArgs& args);
    void HandleRewardBasedVideoClosed(AdObject& sender, const EventArgs& args);
    void HandleRewardBasedVideoRewarded(AdObject& sender, const Reward& args);
    void HandleRewardBasedVideoLeftApplication(AdObject& sender, const EventArgs& args);

private:
    /// The configured id, or the sample unit in a development build.
    [[nodiscard]] const std::string& unitFor(const std::string& given, const std::string& sample) const;
    template <class View>
    void attachViewHandlers(View& view, bool native);
    void detachRewardedHandlers() noexcept;
    /// A fresh interstitial for `unit` in `slot`, the old one kept while it is still on screen.
    void replaceInterstitial(std::unique_ptr<InterstitialAd>& slot, const std::string& unit);

    Engine& engine_;
    std::unique_ptr<NativeExpressAdView> nativeExpressAdView;
    std::unique_ptr<InterstitialAd> interstitial;
    std::unique_ptr<InterstitialAd> houseInterstitial;
    // Interstitials replaced while on screen: the user still sees them until they close.
    std::vector<std::unique_ptr<InterstitialAd>> onScreen_;
    std::weak_ptr<void> sdkAlive_;
    std::vector<std::uint64_t> rewardedHandlers_; // loaded, failed, opening, started, rewarded, closed, left
};

} // namespace furrow
