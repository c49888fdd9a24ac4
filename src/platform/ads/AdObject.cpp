/*
 * Carries the load and show life cycle that ad formats share. Constructing an ad registers it with
 * the SDK object, and its later events travel through the callback queue on two channels, one for
 * loads and one for shows. Once the SDK object is gone, sdk() gives null and the operations here
 * do nothing.
 */
#include "platform/ads/AdObject.h"

#include "platform/ads/MobileAds.h"
#include <fmt/format.h>

namespace furrow {

AdObject::AdObject(MobileAds& sdk, std::string format, std::string adUnitId)
    : sdkAlive_(sdk.aliveToken())
    , sdk_(&sdk)
    , format_(std::move(format))
    , adUnitId_(std::move(adUnitId))
    , loadChannel_(sdk.queue().newChannel())
    , showChannel_(sdk.queue().newChannel()) {
    sdk.adopt(*this);
}

// Queued events hold only a weak view of the token, so they expire with this object.
AdObject::~AdObject() {
    if (MobileAds* owner = sdk()) {
        owner->release(*this);
    }
}

AdCoverage AdObject::coverage(Vec2 /*screenSize*/) const {
    return {};
}

void AdObject::touched(Vec2 point, Vec2 /*screenSize*/) {
    report(fmt::format("takes the touch at {} {}", point.x, point.y));
}

MobileAds* AdObject::sdk() const noexcept {
    // The raw pointer would dangle after the SDK object's end, so the alive token is checked on
    // each use.
    return sdkAlive_.expired() ? nullptr : sdk_;
}

void AdObject::report(std::string_view text, bool warning) const {
    if (MobileAds* owner = sdk()) {
        owner->report(fmt::format("{} {} {}", format_, adUnitId_, text), warning);
    }
}

bool AdObject::usable(std::string_view operation) const {
    MobileAds* owner = sdk();
    if (owner == nullptr) {
        return false;
    }
    if (destroyed_) {
        owner->refuse(fmt::format("{} {} was destroyed; {} ignored", format_, adUnitId_, operation));
        return false;
    }
    return true;
}

void AdObject::startLoad(std::string_view details, std::function<void(const AdLoadOutcome&)> finish) {
    MobileAds* owner = sdk();
    if (owner == nullptr) {
        return;
    }
    // A new load supersedes a pending one: the earlier `finish` never runs.
    owner->queue().cancel(loadChannel_);
    loadChannel_ = owner->queue().newChannel();
    loading_ = true;
    report(fmt::format("request{}", details));
    // The outcome is fixed at request time and only its delivery waits for the latency.
    const AdLoadOutcome outcome = owner->decideLoad(adUnitId_);
    owner->queue().post(token_, loadChannel_, owner->settings.loadLatencySeconds,
                        [this, outcome, finish = std::move(finish)] {
                            // Cleared before `finish`, so a handler that starts another load keeps
                            // the flag that load sets.
                            loading_ = false;
                            if (outcome.filled) {
                                report("loaded");
                            } else {
                                report(fmt::format("failed to load: {}", outcome.message), true);
                            }
                            finish(outcome);
                        });
}

void AdObject::postShowEvent(double delaySeconds, std::function<void()> call) {
    if (MobileAds* owner = sdk()) {
        // The separate channel keeps show events queued when a new load cancels the load channel.
        owner->queue().post(token_, showChannel_, delaySeconds, std::move(call));
    }
}

void AdObject::markDestroyed() {
    if (MobileAds* owner = sdk()) {
        owner->queue().cancel(loadChannel_);
        owner->queue().cancel(showChannel_);
    }
    // The cancelled callback can no longer reset this flag, so it is done here.
    loading_ = false;
    destroyed_ = true;
}

} // namespace furrow
