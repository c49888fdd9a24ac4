/*
 * Takes a full-screen ad from load to show to close, with loaded_ spent by each show and showing_
 * covering the time on screen. Show queues the opening event and a timed close; a simulated click
 * or a touch on the close button queues a close of its own and sets clicked_, which the timed
 * close checks. Times come from the SDK's unscaled clock.
 */
#include "platform/ads/InterstitialAd.h"

#include "platform/ads/MobileAds.h"

#include <fmt/format.h>

namespace furrow {

void InterstitialAd::LoadAd(const AdRequest& request) {
    if (!usable("LoadAd")) {
        return;
    }
    // A new request gives up the ad already loaded, so Show is refused until this load fills.
    loaded_ = false;
    loadAndReport(request.describe());
}

void InterstitialAd::Show() {
    if (!usable("Show")) {
        return;
    }
    if (!loaded_) {
        report(isLoading() ? "show refused: still loading" : "show refused: not loaded", true);
        return;
    }
    loaded_ = false;
    // Set before the opening event is delivered, so the ad covers the screen and takes touches at
    // once.
    showing_ = true;
    shownAt_ = sdk()->unscaledSeconds();
    clicked_ = false;
    report("show");
    postShowEvent(0, [this] {
        report("opened");
        OnAdOpening.invoke(*this, {});
    });
    postShowEvent(sdk()->settings.interstitialSeconds, [this] {
        if (!clicked_) {
            close();
        }
    });
}

void InterstitialAd::simulateClick() {
    if (!usable("simulateClick")) {
        return;
    }
    if (!showing_ || clicked_) {
        report("click ignored: not on screen", true);
        return;
    }
    clicked_ = true;
    report("click");
    postShowEvent(0, [this] {
        report("left application");
        OnAdLeavingApplication.invoke(*this, {});
    });
    postShowEvent(sdk()->settings.clickAwaySeconds, [this] { close(); });
}

AdCoverage InterstitialAd::coverage(Vec2 /*screenSize*/) const {
    return showing_ && !isDestroyed() ? AdCoverage{AdCoverage::Kind::FullScreen} : AdCoverage{};
}

void InterstitialAd::touched(Vec2 point, Vec2 screenSize) {
    // The button is a square in the top-right corner: on a 1080x1920 screen it takes touches from
    // x = 980 and y = 1820 upwards.
    const bool onClose =
        point.x >= screenSize.x - kCloseButtonSize && point.y >= screenSize.y - kCloseButtonSize;
    MobileAds* owner = sdk();
    if (!onClose || clicked_ || owner == nullptr) {
        AdObject::touched(point, screenSize);
        return;
    }
    if (owner->unscaledSeconds() - shownAt_ < owner->settings.interstitialCloseSeconds) {
        report(fmt::format("takes the touch at {} {}: its close button is not shown yet", point.x, point.y));
        return;
    }
    report(fmt::format("close button touched at {} {}", point.x, point.y));
    clicked_ = true; // the simulated user's own close is dropped
    postShowEvent(0, [this] { close(); });
}

bool InterstitialAd::closeButtonShown() const {
    const MobileAds* owner = sdk();
    return showing_ && !isDestroyed() && owner != nullptr &&
           owner->unscaledSeconds() - shownAt_ >= owner->settings.interstitialCloseSeconds;
}

void InterstitialAd::close() {
    // Cleared before OnAdClosed is raised, so a handler already sees the ad as gone and may start
    // another show without this line undoing it.
    showing_ = false;
    report("closed");
    OnAdClosed.invoke(*this, {});
}

void InterstitialAd::Destroy() {
    if (!usable("Destroy")) {
        return;
    }
    // Dropping the queued events also drops the pending close, so destroying an ad on screen
    // raises no OnAdClosed.
    markDestroyed();
    loaded_ = false;
    showing_ = false;
    report("destroy");
}

} // namespace furrow
