/*
 * Holds the state the ad objects share: the callback queue, the settings, the single rewarded
 * video and the reporting. Ad objects ask decideLoad whether a load fills, while their events wait
 * in the queue until beginFrame delivers those that are due.
 */
#include "platform/ads/MobileAds.h"

#include "platform/render/RuntimeTextures.h"

#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace furrow {

MobileAds::MobileAds(Engine& engine)
    : Service(engine)
    , queue_(engine) {}

// Defined here because destroying the unique_ptr needs the complete RewardBasedVideoAd type, which
// the header only declares.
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

RewardBasedVideoAd& MobileAds::rewardBasedVideo() {
    // Made on first use; later calls return the same object, which this service owns.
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

void MobileAds::refuse(std::string_view text) {
    engine().error("MobileAds: {}", text);
}

AdLoadOutcome MobileAds::decideLoad(std::string_view adUnitId) {
    // Forced failures are checked first, so they win even at a fill rate of 1 and use up no random
    // number.
    const bool forced = settings.failAll ||
                        std::find(settings.failingAdUnits.begin(), settings.failingAdUnits.end(), adUnitId) !=
                            settings.failingAdUnits.end();
    if (forced) {
        return {false, settings.failureMessage};
    }
    // Returning without a draw leaves the engine's random sequence untouched for its other users.
    if (settings.fillRate >= 1.0f) {
        return {true, {}};
    }
    // A rate of 0 never fills, even on a draw of exactly 0.
    if (settings.fillRate > 0.0f && engine().random().value() < settings.fillRate) {
        // At a rate of 0.25, a draw of 0.1 fills and a draw of 0.25 does not.
        return {true, {}};
    }
    return {false, settings.noFillMessage};
}

} // namespace furrow
