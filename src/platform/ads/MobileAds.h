#pragma once
// The simulated mobile ad SDK: the ad objects (banner and native express views, interstitials, the
// shared rewarded video, native ad loaders) are made by game code and reach this service, which
// decides their loads from the settings, delivers their events in the frame's first phase, and
// writes every request, show and hide as one log line and one "ad" trace entry.

#include "platform/ads/AdCallbackQueue.h"
#include "platform/ads/MobileAdsSettings.h"
#include "platform/core/Math.h"
#include "platform/core/Service.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

class Texture;

class AdObject;
class RewardBasedVideoAd;
class NativeAd;
class GameObject;

/// The decision for one load, taken when it is requested.
struct AdLoadOutcome {
    bool filled = false;
    std::string message; // why it failed
};

class MobileAds final : public Service {
public:
    explicit MobileAds(Engine& engine);
    ~MobileAds() override;

    /// The SDK of the engine that runs now.
    [[nodiscard]] static MobileAds& current();

    MobileAdsSettings settings;

    /// Initialises the SDK with the application id (loads work before it too).
    void Initialize(std::string applicationId);
    [[nodiscard]] bool isInitialized() const noexcept { return initialized_; }
    [[nodiscard]] const std::string& applicationId() const noexcept { return applicationId_; }

    /// The one shared rewarded-video object.
    [[nodiscard]] RewardBasedVideoAd& rewardBasedVideo();

    void beginFrame() override { queue_.deliverDue(); }

    // Used by the ad objects.
    [[nodiscard]] AdCallbackQueue& queue() noexcept { return queue_; }
    /// One log line (at `warning` level when set) and one "ad" trace entry.
    void report(std::string_view text, bool warning = false);
    /// A picture of a served ad as the engine's texture: named by its URL, of its size, without
    /// pixels (the simulated network serves none).
    [[nodiscard]] Texture* texture(const AdTexture& picture);
    /// One error line: a call the SDK refuses (on a destroyed ad, with a missing object).
    void refuse(std::string_view text);
    /// Decides a load of `adUnitId` from the settings; draws from the engine's generator only when
    /// the fill rate is below 1.
    [[nodiscard]] AdLoadOutcome decideLoad(std::string_view adUnitId);
    /// Ad objects join the SDK when made and leave it when deleted.
    void adopt(AdObject& ad);
    void release(AdObject& ad);
    /// The engine's unscaled time: ads keep their own time while the game is paused.
    [[nodiscard]] double unscaledSeconds() const;
    /// A full-screen ad (an interstitial, the rewarded video) is on screen.
    [[nodiscard]] bool fullScreenShowing() const;
    /// The ad objects alive, in the order they were made: a later one is drawn over an earlier one.
    [[nodiscard]] const std::vector<AdObject*>& ads() const noexcept { return ads_; }
    /// The simulated user taps `object`: the native ad that registered it for an asset takes the
    /// click on that asset. False, with one warning, when no live native ad registered it.
    bool clickRegisteredObject(const GameObject& object);
    /// Native ads announce themselves while they live, so a tap on a registered object finds its ad.
    void addNativeAd(NativeAd& ad) { nativeAds_.push_back(&ad); }
    void removeNativeAd(const NativeAd& ad) noexcept { std::erase(nativeAds_, &ad); }
    /// Null-checked view of this service for ad objects, which may outlive it.
    [[nodiscard]] std::weak_ptr<void> aliveToken() const noexcept { return alive_; }

private:
    /// The ad shown at `point`, full-screen ones first; null when none is.
    [[nodiscard]] AdObject* adAt(Vec2 point) const;

    AdCallbackQueue queue_;
    std::vector<AdObject*> ads_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::unique_ptr<RewardBasedVideoAd> rewardBasedVideo_;
    std::string applicationId_;
    bool initialized_ = false;
    std::vector<NativeAd*> nativeAds_;
};

} // namespace furrow
