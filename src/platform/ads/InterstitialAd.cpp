/*
 * Takes an interstitial from load to show to close. Show spends the loaded flag, and the ad is
 * then closed by a timer or, after a tap, by the click's own delayed event.
 */
#include "platform/ads/InterstitialAd.h"

namespace furrow {

void InterstitialAd::LoadAd(const AdRequest& request) {
    if (!usable("LoadAd")) {
        return;
    }
    // Cleared before the new load starts, so an earlier fill can't be shown while the new one is
    // pending.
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
    showing_ = true;
    clicked_ = false;
    report("show");
    postShowEvent(0, [this] {
        report("opened");
        OnAdOpening.invoke(*this, {});
    });
    postShowEvent(sdk()->settings.interstitialSeconds, [this] {
        // A click schedules its own close, so this one steps aside. With the defaults, a tap 4
        // seconds into the show closes the ad at 7 seconds, not at 5.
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

void InterstitialAd::close() {
    showing_ = false;
    report("closed");
    OnAdClosed.invoke(*this, {});
}

void InterstitialAd::Destroy() {
    if (!usable("Destroy")) {
        return;
    }
    markDestroyed();
    loaded_ = false;
    showing_ = false;
    report("destroy");
}

} // namespace furrow
