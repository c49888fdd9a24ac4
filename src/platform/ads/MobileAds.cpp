/*
 * Holds the live ads, finds which of them a touch belongs to, and decides how each load ends. At
 * construction it hands the input service two callbacks, one telling whether a full-screen ad is
 * up and one offering a touch to the ads. Both ask the ads for their coverage anew each time, so
 * no copy of what is on screen can go stale here. Accepted actions go to the log and the trace
 * through report, refused calls only to the error log through refuse.
 */
#include "platform/ads/MobileAds.h"

#include "platform/ads/NativeAd.h"

#include "platform/render/RuntimeTextures.h"

#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/app/Screen.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"

#include <algorithm>

namespace furrow {

MobileAds::MobileAds(Engine& engine)
    : Service(engine)
    , queue_(engine) {
    // Both callbacks capture this, so alive_ goes along as the token for the service's lifetime.
    // The second returns true when an ad took the touch.
    engine.service<InputService>().addCover({alive_, [this] { return fullScreenShowing(); },
                                             [this](Vec2 point) {
                                                 AdObject* ad = adAt(point);
                                                 if (ad != nullptr) {
                                                     ad->touched(point,
                                                                 this->engine().service<Screen>().size());
                                                 }
                                                 return ad != nullptr;
                                             }});
}

double MobileAds::unscaledSeconds() const {
    return ticksToSeconds(engine().clock().unscaledTicks());
}

// The list does not own the ads, so an ad must be released before its memory goes. Appending keeps
// creation order, which adAt reads as drawing order.
void MobileAds::adopt(AdObject& ad) {
    ads_.push_back(&ad);
}

void MobileAds::release(AdObject& ad) {
    std::erase(ads_, &ad);
}

bool MobileAds::fullScreenShowing() const {
    const Vec2 screen = engine().service<Screen>().size();
    return std::any_of(ads_.begin(), ads_.end(), [&](const AdObject* ad) {
        return ad->coverage(screen).kind == AdCoverage::Kind::FullScreen;
    });
}

AdObject* MobileAds::adAt(Vec2 point) const {
    const Vec2 screen = engine().service<Screen>().size();
    // Full-screen ads get a whole pass of their own, so an interstitial wins the touch even over a
    // banner made after it.
    for (const auto kind : {AdCoverage::Kind::FullScreen, AdCoverage::Kind::Rect}) {
        // The latest ad is on top.
        for (auto it = ads_.rbegin(); it != ads_.rend(); ++it) {
            const AdCoverage covers = (*it)->coverage(screen);
            if (covers.kind == kind && covers.contains(point)) {
                return *it;
            }
        }
    }
    return nullptr;
}

// Defined here because the unique_ptr member needs the complete RewardBasedVideoAd type, which the
// header only declares.
MobileAds::~MobileAds() = default;

MobileAds& MobileAds::current() {
    return Engine::running().service<MobileAds>();
}

void MobileAds::Initialize(std::string applicationId) {
    if (initialized_) {
        report(fmt::format("initialize ignored: already initialised with {}", applicationId_), true);
        return;
    }
    applicationId_ = std::move(applicationId);
    initialized_ = true;
    report(fmt::format("initialize {}", applicationId_));
}

// Made at the first call and kept until the SDK is destroyed, so each call returns the same
// object.
RewardBasedVideoAd& MobileAds::rewardBasedVideo() {
    if (!rewardBasedVideo_) {
        rewardBasedVideo_ = std::unique_ptr<RewardBasedVideoAd>(new RewardBasedVideoAd(*this));
    }
    return *rewardBasedVideo_;
}

Texture* MobileAds::texture(const AdTexture& picture) {
    return textureOfSize(engine(), picture.url, picture.width, picture.height);
}

void MobileAds::report(std::string_view text, bool warning) {
    if (warning) {
        engine().warning("MobileAds: {}", text);
    } else {
        engine().log("MobileAds: {}", text);
    }
    engine().trace("ad", text);
}

// The first ad in registration order that knows the object takes the tap, and the result is
// whatever its simulateClick returns.
bool MobileAds::clickRegisteredObject(const GameObject& object) {
    for (NativeAd* ad : nativeAds_) {
        if (const std::optional<std::string> asset = ad->assetOf(object)) {
            return ad->simulateClick(*asset);
        }
    }
    engine().warning("MobileAds: a tap on {}, which no native ad registered", object.path());
    return false;
}

void MobileAds::refuse(std::string_view text) {
    engine().error("MobileAds: {}", text);
}

AdLoadOutcome MobileAds::decideLoad(std::string_view adUnitId) {
    // Forced failures come first and so beat a fill rate of 1. They return before the random draw,
    // leaving the engine's generator untouched.
    const bool forced = settings.failAll ||
                        std::find(settings.failingAdUnits.begin(), settings.failingAdUnits.end(), adUnitId) !=
                            settings.failingAdUnits.end();
    if (forced) {
        return {false, settings.failureMessage};
    }
    if (settings.fillRate >= 1.0f) {
        return {true, {}};
    }
    // A rate of 0 never fills, even on a draw of exactly 0.
    if (settings.fillRate > 0.0f && engine().random().value() < settings.fillRate) {
        return {true, {}};
    }
    return {false, settings.noFillMessage};
}

} // namespace furrow
