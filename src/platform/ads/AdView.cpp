/*
 * Runs a view's life on screen: a filled load makes it loaded, hidden_ says whether it may show,
 * and isOnScreen combines the two to gate coverage and simulated clicks. Loading, showing, hiding,
 * destroying and clicking check usable first, so on a destroyed view they change nothing. Click
 * events are queued through postShowEvent instead of being raised inside the call.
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
    // hidden_ is read when the load fills, not when it is requested, so a Hide made during the
    // load still counts.
    loadAndReport(details, [this] {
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

AdCoverage AdView::coverage(Vec2 screenSize) const {
    if (!isOnScreen()) {
        return {};
    }
    const float smartHeight = screenSize.y <= 400 ? 32.0f : screenSize.y <= 720 ? 50.0f : 90.0f;
    const Vec2 size = size_.isSmartBanner()
                          ? Vec2{screenSize.x, smartHeight}
                          : Vec2{static_cast<float>(size_.Width()), static_cast<float>(size_.Height())};
    // The origin is the bottom-left corner, so top is the larger y. A 320x50 view at TopRight of a
    // 1080x1920 screen covers 760,1870 to 1080,1920. A view wider than the screen overhangs when
    // centred: 728 on 640 starts at x = -44.
    const float left = 0, centreX = (screenSize.x - size.x) / 2, right = screenSize.x - size.x;
    const float bottom = 0, centreY = (screenSize.y - size.y) / 2, top = screenSize.y - size.y;
    Vec2 min{centreX, centreY};
    switch (position_) {
    case AdPosition::Top:
        min = {centreX, top};
        break;
    case AdPosition::Bottom:
        min = {centreX, bottom};
        break;
    case AdPosition::TopLeft:
        min = {left, top};
        break;
    case AdPosition::TopRight:
        min = {right, top};
        break;
    case AdPosition::BottomLeft:
        min = {left, bottom};
        break;
    case AdPosition::BottomRight:
        min = {right, bottom};
        break;
    case AdPosition::Center:
        break;
    }
    return {AdCoverage::Kind::Rect, min, min + size};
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
    // The delay is read at the click, so changing the setting later does not move a close already
    // queued. Without an SDK it is 0.
    const double away = sdk() ? sdk()->settings.clickAwaySeconds : 0;
    postShowEvent(away, [this] {
        report("closed");
        OnAdClosed.invoke(*this, {});
    });
}

} // namespace furrow
