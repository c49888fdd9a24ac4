/*
 * Runs the load and show cycle of the shared rewarded video. LoadAd clears the loaded flag and
 * starts a request; Show uses up the loaded video and schedules two steps, one that opens and
 * starts it and one that ends it.
 */
#include "platform/ads/RewardBasedVideoAd.h"

#include "platform/ads/MobileAds.h"

#include <fmt/format.h>

namespace furrow {

RewardBasedVideoAd::RewardBasedVideoAd(MobileAds& sdk)
    : LoadableAd(sdk, "rewarded video", "(no ad unit yet)") {}

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    return MobileAds::current().rewardBasedVideo();
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, std::string adUnitId) {
    if (!usable("LoadAd")) {
        return;
    }
    // Set before loading so that the request is made under the new ad unit.
    setAdUnitId(std::move(adUnitId));
    loaded_ = false;
    loadAndReport(request.describe());
}

void RewardBasedVideoAd::Show() {
    MobileAds* owner = sdk();
    if (owner == nullptr) {
        return;
    }
    if (!loaded_) {
        report(isLoading() ? "show refused: still loading" : "show refused: not loaded", true);
        return;
    }
    if (showing_) {
        report("show refused: a video is playing", true);
        return;
    }
    // One load pays for one show: another Show needs another LoadAd.
    loaded_ = false;
    showing_ = true;
    report("show");
    postShowEvent(0, [this] {
        report("opened");
        OnAdOpening.invoke(*this, {});
        report("started");
        OnAdStarted.invoke(*this, {});
    });
    // Reward, skip and length are copied now, so later settings changes do not touch this video. A
    // skipped 30 s video closes after 15 s with no reward.
    const Reward reward{owner->settings.rewardType, owner->settings.rewardAmount};
    const bool skipped = owner->settings.skipRewardedVideos;
    const double length = owner->settings.rewardedVideoSeconds;
    postShowEvent(skipped ? length / 2 : length, [this, reward, skipped] {
        // Cleared first, so handlers already see the video as over.
        showing_ = false;
        if (!skipped) {
            report(fmt::format("rewarded {} {}", reward.Amount, reward.Type));
            OnAdRewarded.invoke(*this, reward);
        }
        report("closed");
        OnAdClosed.invoke(*this, {});
    });
}

AdCoverage RewardBasedVideoAd::coverage(Vec2 /*screenSize*/) const {
    return showing_ ? AdCoverage{AdCoverage::Kind::FullScreen} : AdCoverage{};
}

} // namespace furrow
