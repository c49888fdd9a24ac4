/*
 * Simulates a video ad network as a small state machine for each placement: Idle until
 * initialisation ends, then Fetching, then Ready or Empty, and Showing while its video plays. Each
 * timed change is a callback posted to queue_, which beginFrame delivers, so a call from the game
 * starts work but does not see its result at once. An Empty placement fetches again after the
 * retry time, and a shown one after its video ends. showing_ holds the one placement that plays,
 * and it also decides whether touches are covered.
 */
#include "platform/ads/VideoAds.h"

#include "platform/core/Engine.h"
#include "platform/input/InputService.h"

#include <fmt/ranges.h>

#include <algorithm>

namespace furrow {

std::string_view showResultName(ShowResult result) noexcept {
    switch (result) {
    case ShowResult::Failed:
        return "Failed";
    case ShowResult::Skipped:
        return "Skipped";
    case ShowResult::Finished:
        return "Finished";
    }
    // Reached only by a value that is none of the enumerators.
    return "Failed";
}

VideoAds::VideoAds(Engine& engine)
    : Service(engine)
    , queue_(engine) {
    // A video plays full screen: every touch is its own until it ends by itself.
    engine.service<InputService>().addCover(
        {alive_, [this] { return isShowing(); },
         [this](Vec2 point) {
             if (isShowing()) {
                 report(fmt::format("{} takes the touch at {} {}", showing_, point.x, point.y));
             }
             return isShowing();
         }});
}

VideoAds& VideoAds::current() {
    return Engine::running().service<VideoAds>();
}

void VideoAds::report(std::string_view text, bool warning) {
    if (warning) {
        engine().warning("VideoAds: {}", text);
    } else {
        engine().log("VideoAds: {}", text);
    }
    engine().trace("ad", fmt::format("video network {}", text));
}

void VideoAds::Initialize(std::string gameId, bool testMode) {
    if (!settings.supported) {
        report(fmt::format("initialize {} refused: not supported on this device", gameId), true);
        return;
    }
    if (initializing_ || initialized_) {
        report(fmt::format("initialize {} ignored: already initialised with {}", gameId, gameId_), true);
        return;
    }
    // Set at once, so a second Initialize during the latency is ignored as well.
    initializing_ = true;
    gameId_ = std::move(gameId);
    testMode_ = testMode;
    report(fmt::format("initialize {}{}", gameId_, testMode_ ? " (test mode)" : ""));
    // The placements are fixed when the network is initialised, as a real game id fixes them.
    for (const std::string& placement : settings.placements) {
        placements_.emplace(placement, PlacementState::Idle);
    }
    queue_.post(alive_, 0, settings.initializeLatencySeconds, [this] {
        initializing_ = false;
        initialized_ = true;
        report("initialized");
        // fetch() assigns to a key that already exists, so the map does not change shape under
        // this loop.
        for (auto& [placement, state] : placements_) {
            fetch(placement);
        }
    });
}

// The outcome is decided when the request is made and only delivered after the load latency;
// settings changed in between affect the next fetch.
void VideoAds::fetch(const std::string& placement) {
    placements_[placement] = PlacementState::Fetching;
    report(fmt::format("{} request", placement));
    const bool forced =
        settings.failAll || std::find(settings.failingPlacements.begin(), settings.failingPlacements.end(),
                                      placement) != settings.failingPlacements.end();
    // The generator is drawn from only for a rate strictly between 0 and 1 and no forced failure,
    // so the fixed cases leave the random sequence as it was. At 0.25 a draw of 0.2 fills and 0.3
    // does not.
    const bool filled =
        !forced && (settings.fillRate >= 1.0f ||
                    (settings.fillRate > 0.0f && engine().random().value() < settings.fillRate));
    queue_.post(alive_, 0, settings.loadLatencySeconds, [this, placement, filled] {
        if (filled) {
            placements_[placement] = PlacementState::Ready;
            report(fmt::format("{} ready", placement));
            return;
        }
        placements_[placement] = PlacementState::Empty;
        report(fmt::format("{} no fill", placement), true);
        queue_.post(alive_, 0, settings.retrySeconds, [this, placement] {
            if (placements_[placement] == PlacementState::Empty) {
                fetch(placement);
            }
        });
    });
}

bool VideoAds::known(std::string_view placement) {
    if (placements_.contains(placement)) {
        return true;
    }
    if (initialized_ || initializing_) {
        // emplace reports whether the name was new, which limits each unknown name to one error.
        // Before Initialize the name is neither reported nor remembered.
        if (reportedUnknown_.emplace(placement).second) {
            engine().error("VideoAds: no placement named \"{}\" (known: {})", placement,
                           fmt::join(settings.placements, ", "));
        }
    }
    return false;
}

bool VideoAds::IsReady(std::string_view placement) {
    if (!initialized_) {
        return false;
    }
    if (!known(placement)) {
        return false;
    }
    // The find cannot miss: known() has just confirmed the placement.
    return placements_.find(placement)->second == PlacementState::Ready;
}

void VideoAds::Show(std::string_view placement) {
    Show(placement, ShowOptions{});
}

// Posts the Failed result even with no delay to wait for, so the callback does not run inside the
// caller's Show.
void VideoAds::fail(const ShowOptions& options) {
    if (options.resultCallback) {
        queue_.post(alive_, 0, 0, [callback = options.resultCallback] { callback(ShowResult::Failed); });
    }
}

// Checks run from the network to the placement, and the first that fails ends the call. A refused
// show changes no placement state and still answers the callback through fail().
void VideoAds::Show(std::string_view placement, ShowOptions options) {
    if (!initialized_) {
        report(fmt::format("show {} refused: not initialised", placement), true);
        fail(options);
        return;
    }
    if (!known(placement)) {
        fail(options);
        return;
    }
    if (isShowing()) {
        report(fmt::format("show {} refused: {} is showing", placement, showing_), true);
        fail(options);
        return;
    }
    auto state = placements_.find(placement);
    if (state->second != PlacementState::Ready) {
        report(fmt::format("show {} refused: not ready", placement), true);
        fail(options);
        return;
    }
    state->second = PlacementState::Showing;
    showing_ = std::string(placement);
    report(fmt::format("show {}", placement));
    // Fixed at the start of the show; a later change of the outcome setting applies to the next
    // video.
    const ShowResult result = settings.outcome;
    queue_.post(alive_, 0, settings.videoSeconds,
                [this, name = std::string(placement), result, callback = std::move(options.resultCallback)] {
                    // Cleared before the callback so that it may show another ready placement. The
                    // same placement is still marked Showing there and is refused until the fetch
                    // below has filled it.
                    showing_.clear();
                    report(fmt::format("{} ended: {}", name, showResultName(result)));
                    if (callback) {
                        callback(result);
                    }
                    fetch(name);
                });
}

} // namespace furrow
