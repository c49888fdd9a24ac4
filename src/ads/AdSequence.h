#pragma once
// One numbered ad sequence of the facade: a designer-set rotation of networks with two fall-backs.
// Its counter and first-request flag are run state: never saved, so every run starts at entry 0.

#include "ads/AdNetwork.h"
#include "ads/AdNetworkShows.h"
#include "platform/core/Declare.h"

#include <string_view>
#include <vector>

namespace furrow {

class Engine;

struct AdSequence {
    static constexpr std::string_view recordName = "AdSequence";

    std::vector<AdNetwork> adSequence;
    AdNetwork failOver = AdNetwork::EMPTY;
    AdNetwork failOver2 = AdNetwork::EMPTY;
    bool skipFirst = true;

    /// True until the first read; reading consumes it.
    [[nodiscard]] bool IsFirst() noexcept;
    [[nodiscard]] int Count() const noexcept { return count; }
    void Count(int value) noexcept { count = value; }

    /// One request: skipped when it is the first one and `skipFirst` is set; otherwise advances the
    /// counter, logs it and the chosen network, shows it and falls back when it had nothing. A
    /// rotation with no entries (a scene fault) logs one error and shows nothing.
    void request(AdNetworkShows& networks, Engine& engine, int sequenceId);

    static void declare(RecordBuilder<AdSequence>& r) {
        r.fields<&AdSequence::adSequence, &AdSequence::failOver, &AdSequence::failOver2,
                 &AdSequence::skipFirst>();
    }

private:
    int count = 0;
    bool isFirst = true;
};

} // namespace furrow
