#pragma once
// What every ad object of the mobile ad SDK shares: its ad unit, the SDK it reports to, and a
// lifetime token so that events queued for an ad that was deleted (or destroyed) are dropped.

#include "platform/ads/AdEvent.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace furrow {

class MobileAds;
struct AdLoadOutcome;

/// What of the screen an ad covers now; it takes the touches that begin there.
struct AdCoverage {
    enum class Kind { None, Rect, FullScreen };
    Kind kind = Kind::None;
    Vec2 min{0, 0}; // pixels from the bottom-left corner (Rect)
    Vec2 max{0, 0};
    [[nodiscard]] bool contains(Vec2 point) const noexcept {
        return kind == Kind::FullScreen || (kind == Kind::Rect && point.x >= min.x && point.x <= max.x &&
                                            point.y >= min.y && point.y <= max.y);
    }
};

class AdObject {
public:
    virtual ~AdObject();
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    [[nodiscard]] const std::string& adUnitId() const noexcept { return adUnitId_; }
    /// The format's name in log lines and the trace ("banner", "interstitial"...).
    [[nodiscard]] const std::string& format() const noexcept { return format_; }
    [[nodiscard]] bool isDestroyed() const noexcept { return destroyed_; }
    /// A load was requested and has not yet loaded or failed.
    [[nodiscard]] bool isLoading() const noexcept { return loading_; }
    /// What of a screen of `screenSize` pixels this ad covers now.
    [[nodiscard]] virtual AdCoverage coverage(Vec2 screenSize) const;
    /// A touch began on this ad at `point`: it is the ad's, and the log says so.
    virtual void touched(Vec2 point, Vec2 screenSize);

protected:
    AdObject(MobileAds& sdk, std::string format, std::string adUnitId);

    /// The SDK, or null once it is gone (the engine ended before this object).
    [[nodiscard]] MobileAds* sdk() const noexcept;
    /// Reports "<format> <unit> <text>".
    void report(std::string_view text, bool warning = false) const;
    /// False, with one error line naming the operation, when the ad was destroyed.
    [[nodiscard]] bool usable(std::string_view operation) const;

    /// Starts a load: supersedes a load in flight, reports the request, decides the outcome and
    /// queues `finish` with it after the load latency.
    void startLoad(std::string_view details, std::function<void(const AdLoadOutcome&)> finish);
    /// Queues an event of a show (opening, closed...) after `delaySeconds`.
    void postShowEvent(double delaySeconds, std::function<void()> call);
    /// Drops every queued event of this ad and marks it destroyed.
    void markDestroyed();
    void setAdUnitId(std::string adUnitId) { adUnitId_ = std::move(adUnitId); }

private:
    std::weak_ptr<void> sdkAlive_;
    MobileAds* sdk_;
    std::string format_;
    std::string adUnitId_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
    std::uint64_t loadChannel_ = 0;
    std::uint64_t showChannel_ = 0;
    bool loading_ = false;
    bool destroyed_ = false;
};

} // namespace furrow
