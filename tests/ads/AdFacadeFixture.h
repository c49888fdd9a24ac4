/*
 * Gives ad tests an engine whose logger writes into a CaptureSink, so they can assert on the lines
 * logged while ads are requested and shown. A test requests or shows ads, advances the engine,
 * then reads the log through the two helpers. AdSequence values for a facade are built by a free
 * function.
 */
#pragma once
// An engine with the simulated ad SDKs set to answer fast and its log captured.

#include "ads/AdSequence.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"

#include <functional>
#include <string>
#include <vector>

namespace furrow::adstest {

struct AdFacadeFixture {
    Engine engine;
    CaptureSink log;

    // Latencies of 0.1 s let a load finish within the 0.5 s that tests usually run.
    AdFacadeFixture() {
        engine.logger().addSink(&log);
        engine.service<Application>().configure({.identifier = "com.orvex.farm.tractor"});
        engine.service<MobileAds>().settings.loadLatencySeconds = 0.1;
        engine.service<VideoAds>().settings.initializeLatencySeconds = 0.1;
        engine.service<VideoAds>().settings.loadLatencySeconds = 0.1;
    }
    // Members die in reverse order, so log goes before engine and has to leave the logger here.
    ~AdFacadeFixture() { engine.logger().removeSink(&log); }
    AdFacadeFixture(const AdFacadeFixture&) = delete;
    AdFacadeFixture& operator=(const AdFacadeFixture&) = delete;

    /// Log lines containing `text`, in order.
    [[nodiscard]] std::vector<std::string> linesWith(std::string_view text) const {
        std::vector<std::string> found;
        for (const LogLine& line : log.lines()) {
            if (line.text.find(text) != std::string::npos) {
                found.push_back(line.text);
            }
        }
        return found;
    }
    [[nodiscard]] std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const LogLine& line : log.lines()) {
            all.push_back(line.text);
        }
        return all;
    }
};

// skipFirst is false here, unlike in a plain AdSequence, so the first request already shows an ad.
inline AdSequence sequenceOf(std::vector<AdNetwork> networks, AdNetwork failOver = AdNetwork::EMPTY,
                             AdNetwork failOver2 = AdNetwork::EMPTY, bool skipFirst = false) {
    AdSequence sequence;
    sequence.adSequence = std::move(networks);
    sequence.failOver = failOver;
    sequence.failOver2 = failOver2;
    sequence.skipFirst = skipFirst;
    return sequence;
}

} // namespace furrow::adstest
