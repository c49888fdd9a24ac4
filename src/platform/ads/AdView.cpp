/*
 * Runs an on-screen ad view through loading, hiding, destruction and a simulated tap. Whether the
 * view is on screen is worked out from the loaded, hidden and destroyed states, so the methods
 * change those and report the step. Each public action asks usable first and does nothing more
 * when that says no.
 */
#include "platform/ads/AdView.h"

#include "platform/ads/MobileAds.h"

#include <fmt/format.h>

namespace furrow {

AdView::AdView(MobileAds& sdk, std::string format, std::string adUnitId, AdSize size, AdPosition position)
    : LoadableAd(sdk, std::move(format), std::move(adUnitId))
    , size_(size)
    , position_(position) {}

void AdView::LoadAd(const AdRequest& request) {
    if (!usable("LoadAd")) {
        return;
    }
    const std::string details =
        fmt::format(" {} at {}{}", size_.describe(), adPositionName(position_), request.describe());
    // loaded_ keeps its value while a new load runs, so a view that had filled before stays on
    // screen meanwhile.
    loadAndReport(details, [this] {
        // A Hide made before the load fills still holds here; Show then brings the view up without
        // another load.
        if (!hidden_) {
            report("on screen");
        }
    });
}

void AdView::Show() {
    if (!usable("Show")) {
        return;
    }
    hidden_ = false;
    report(loaded_ ? "show" : "show (on screen once loaded)");
}

void AdView::Hide() {
    if (!usable("Hide")) {
        return;
    }
    hidden_ = true;
    report("hide");
}

void AdView::Destroy() {
    if (!usable("Destroy")) {
        return;
    }
    markDestroyed();
    report("destroy");
}

void AdView::simulateClick() {
    if (!usable("simulateClick")) {
        return;
    }
    if (!isOnScreen()) {
        report("click ignored: not on screen", true);
        return;
    }
    report("click");
    postShowEvent(0, [this] {
        report("opened");
        OnAdOpening.invoke(*this, {});
        report("left application");
        OnAdLeavingApplication.invoke(*this, {});
    });
    // Without the service there are no settings to read, so the delay falls back to 0.
    const double away = sdk() ? sdk()->settings.clickAwaySeconds : 0;
    postShowEvent(away, [this] {
        report("closed");
        OnAdClosed.invoke(*this, {});
    });
}

} // namespace furrow
