/*
 * Turns request, show and hide calls into ad objects of the mobile ad SDK and sends their events
 * to the log. A request picks the unit id through unitFor, prepares the object for that format and
 * starts a load; an interstitial can be shown only once its load has finished. Banner, native view
 * and interstitials are owned here and replaced by each new request. The rewarded video is the
 * SDK's shared object, so its handlers are tracked by id and taken off again in the destructor.
 */
#include "ads/AdMob.h"

#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/NativeExpressAdView.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"

namespace furrow {

// The SDK's alive token is held weakly: it tells the destructor whether the service still exists
// without prolonging its life.
AdMob::AdMob(Engine& engine)
    : engine_(engine)
    , sdkAlive_(engine.service<MobileAds>().aliveToken()) {}

// The body runs before the members are destroyed, so the handler ids and the SDK token can still
// be read.
AdMob::~AdMob() {
    detachRewardedHandlers();
}

void AdMob::detachRewardedHandlers() noexcept {
    // The shared rewarded video belongs to the SDK and outlives this adapter; it must not keep
    // handlers that point here.
    if (rewardBasedVideo == nullptr || rewardedHandlers_.empty() || sdkAlive_.expired()) {
        // With the token expired the shared video is gone too, and the raw pointer to it must not
        // be followed.
        return;
    }
    // Each index is the position of the matching listen call in RequestRewardBasedVideo: 0 is the
    // loaded handler, 6 the one for leaving the application. An event inserted there shifts the
    // ids after it, so both lists have to change together.
    rewardBasedVideo->OnAdLoaded.remove(rewardedHandlers_[0]);
    rewardBasedVideo->OnAdFailedToLoad.remove(rewardedHandlers_[1]);
    rewardBasedVideo->OnAdOpening.remove(rewardedHandlers_[2]);
    rewardBasedVideo->OnAdStarted.remove(rewardedHandlers_[3]);
    rewardBasedVideo->OnAdRewarded.remove(rewardedHandlers_[4]);
    rewardBasedVideo->OnAdClosed.remove(rewardedHandlers_[5]);
    rewardBasedVideo->OnAdLeavingApplication.remove(rewardedHandlers_[6]);
    // An empty list means "not registered", the state RequestRewardBasedVideo tests before it
    // listens.
    rewardedHandlers_.clear();
}

// Returns a reference to one of its two arguments, not a copy, so the result is valid only as long
// as the string passed in.
const std::string& AdMob::unitFor(const std::string& given, const std::string& sample) const {
    return engine_.service<Application>().isDevelopmentBuild() ? sample : given;
}

// The events are members of the view, which this adapter owns, so unlike the rewarded video no ids
// are kept for removal. The lambdas capture `this`. Only the loaded event depends on `native`,
// because only that handler may hide the view again.
template <class View>
void AdMob::attachViewHandlers(View& view, bool native) {
    if (native) {
        view.OnAdLoaded += [this](AdObject& s, const EventArgs& a) { HandleOnAdLoadedNative(s, a); };
    } else {
        view.OnAdLoaded += [this](AdObject& s, const EventArgs& a) { HandleOnAdLoaded(s, a); };
    }
    view.OnAdFailedToLoad +=
        [this](AdObject& s, const AdFailedToLoadEventArgs& a) { HandleOnAdFailedToLoad(s, a); };
    view.OnAdOpening += [this](AdObject& s, const EventArgs& a) { HandleOnAdOpened(s, a); };
    view.OnAdClosed += [this](AdObject& s, const EventArgs& a) { HandleOnAdClosed(s, a); };
    view.OnAdLeavingApplication +=
        [this](AdObject& s, const EventArgs& a) { HandleOnAdLeavingApplication(s, a); };
}

void AdMob::RequestBanner(const std::string& adID, AdSize adSize, AdPosition adPosition) {
    // A banner requested again replaces the old view, which must leave the screen with it.
    if (bannerView) {
        bannerView->Destroy();
    }
    bannerView = std::make_unique<BannerView>(unitFor(adID, sampleUnits.banner), adSize, adPosition,
                                              engine_.service<MobileAds>());
    const AdRequest request = AdRequest::Builder().Build();
    // Handlers are attached before LoadAd, so an event raised by the load already finds them.
    attachViewHandlers(*bannerView, false);
    bannerView->LoadAd(request);
}

// Does nothing until a banner has been requested.
void AdMob::ShowAdmobBanner() {
    if (bannerView) {
        bannerView->Show();
    }
}

void AdMob::HideAdmobBanner() {
    if (bannerView) {
        bannerView->Hide();
    }
}

void AdMob::RequestNativeExpressAdView(const std::string& adID, AdPosition adPosition) {
    if (nativeExpressAdView) {
        nativeExpressAdView->Destroy();
    }
    // The size is fixed at 360 by 320; the caller chooses only the position.
    nativeExpressAdView = std::make_unique<NativeExpressAdView>(
        unitFor(adID, sampleUnits.nativeExpress), AdSize(360, 320), adPosition, engine_.service<MobileAds>());
    const AdRequest request = AdRequest::Builder().Build();
    attachViewHandlers(*nativeExpressAdView, true);
    nativeExpressAdView->LoadAd(request);
}

void AdMob::ShowAdmobNative() {
    if (nativeExpressAdView) {
        nativeExpressAdView->Show();
    }
}

void AdMob::HideAdmobNative() {
    if (nativeExpressAdView) {
        nativeExpressAdView->Hide();
    }
}

// Both interstitial slots share onScreen_. Say ad A is showing when a request comes: A moves to
// onScreen_ and B takes the slot. Once A has closed, the next request for either slot erases it,
// so a closed ad stays in memory until then.
void AdMob::replaceInterstitial(std::unique_ptr<InterstitialAd>& slot, const std::string& unit) {
    // Dropping the adapter's handle must not take a shown ad off the screen (the next one is
    // requested right after each show), so the one on screen lives on until it closes.
    std::erase_if(onScreen_, [](const std::unique_ptr<InterstitialAd>& ad) { return !ad->isShowing(); });
    if (slot && slot->isShowing()) {
        onScreen_.push_back(std::move(slot));
    }
    // After a move the slot is null. Otherwise this assignment releases the old ad, whether it was
    // loaded or still loading, so requesting again before a show gives up an ad that was ready.
    slot = std::make_unique<InterstitialAd>(unit, engine_.service<MobileAds>());
    slot->LoadAd(AdRequest::Builder().Build());
}

void AdMob::RequestInterstitial(const std::string& adUnitId) {
    replaceInterstitial(interstitial, unitFor(adUnitId, sampleUnits.interstitial));
}

// False covers both no request yet and a load that has not finished; the facade uses it to start
// the fall-back chain.
bool AdMob::ShowInterstitial() {
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        return true;
    }
    return false;
}

void AdMob::RequestHouseInterstitial(const std::string& adUnitId) {
    replaceInterstitial(houseInterstitial, unitFor(adUnitId, sampleUnits.interstitial));
}

bool AdMob::ShowHouseInterstitial() {
    if (houseInterstitial && houseInterstitial->IsLoaded()) {
        houseInterstitial->Show();
        return true;
    }
    return false;
}

void AdMob::RequestRewardBasedVideo(const std::string& adUnitId) {
    const std::string& unit = unitFor(adUnitId, sampleUnits.rewardedVideo);
    // Set on every request, but always to the SDK's one shared object, so ids registered earlier
    // still belong to it.
    rewardBasedVideo = &engine_.service<MobileAds>().rewardBasedVideo();
    // Handlers are registered with the first request only: the object is shared and every request
    // would otherwise add another copy, logging each event once more per request.
    if (rewardedHandlers_.empty()) {
        RewardBasedVideoAd& video = *rewardBasedVideo;
        // The order of this list is fixed by detachRewardedHandlers, which removes by index.
        rewardedHandlers_ = {
            video.OnAdLoaded.listen(
                [this](AdObject& s, const EventArgs& a) { HandleRewardBasedVideoLoaded(s, a); }),
            video.OnAdFailedToLoad.listen([this](AdObject& s, const AdFailedToLoadEventArgs& a) {
                HandleRewardBasedVideoFailedToLoad(s, a);
            }),
            video.OnAdOpening.listen(
                [this](AdObject& s, const EventArgs& a) { HandleRewardBasedVideoOpened(s, a); }),
            video.OnAdStarted.listen(
                [this](AdObject& s, const EventArgs& a) { HandleRewardBasedVideoStarted(s, a); }),
            video.OnAdRewarded.listen(
                [this](AdObject& s, const Reward& a) { HandleRewardBasedVideoRewarded(s, a); }),
            video.OnAdClosed.listen(
                [this](AdObject& s, const EventArgs& a) { HandleRewardBasedVideoClosed(s, a); }),
            video.OnAdLeavingApplication.listen(
                [this](AdObject& s, const EventArgs& a) { HandleRewardBasedVideoLeftApplication(s, a); }),
        };
    }
    // The shared object has no unit of its own from construction, so the unit goes with each load.
    rewardBasedVideo->LoadAd(AdRequest::Builder().Build(), unit);
}

void AdMob::HandleOnAdLoadedNative(AdObject&, const EventArgs&) {
    engine_.log("OnAdLoaded event received.");
    // The flag is read when the event arrives, not when the view was requested, so changing it
    // during a load still takes effect.
    if (hideNative) {
        HideAdmobNative();
    }
}

void AdMob::HandleOnAdLoaded(AdObject&, const EventArgs&) {
    engine_.log("OnAdLoaded event received.");
}

void AdMob::HandleOnAdFailedToLoad(AdObject&, const AdFailedToLoadEventArgs& args) {
    engine_.log("Interstitial Failed to load: {}", args.Message);
}

void AdMob::HandleOnAdOpened(AdObject&, const EventArgs&) {
    engine_.log("HandleAdOpened event received");
}

void AdMob::HandleOnAdClosed(AdObject&, const EventArgs&) {
    engine_.log("HandleAdClosed event received");
}

void AdMob::HandleOnAdLeavingApplication(AdObject&, const EventArgs&) {
    engine_.log("HandleAdLeftApplication event received");
}

void AdMob::HandleRewardBasedVideoLoaded(AdObject&, const EventArgs&) {
    engine_.log("HandleRewardBasedVideoLoaded event received");
}

void AdMob::HandleRewardBasedVideoFailedToLoad(AdObject&, const AdFailedToLoadEventArgs& args) {
    engine_.log("HandleRewardBasedVideoFailedToLoad event received with message: {}", args.Message);
}

void AdMob::HandleRewardBasedVideoOpened(AdObject&, const EventArgs&) {
    engine_.log("HandleRewardBasedVideoOpened event received");
}

void AdMob::HandleRewardBasedVideoStarted(AdObject&, const EventArgs&) {
    engine_.log("HandleRewardBasedVideoStarted event received");
}

void AdMob::HandleRewardBasedVideoClosed(AdObject&, const EventArgs&) {
    engine_.log("HandleRewardBasedVideoClosed event received");
}

// The reward is only logged; no amount is credited here.
void AdMob::HandleRewardBasedVideoRewarded(AdObject&, const Reward& args) {
    engine_.log("HandleRewardBasedVideoRewarded event received for {} {}", args.Amount, args.Type);
}

void AdMob::HandleRewardBasedVideoLeftApplication(AdObject&, const EventArgs&) {
    engine_.log("HandleRewardBasedVideoLeftApplication event received");
}

} // namespace furrow
