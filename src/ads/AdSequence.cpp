#include "ads/AdSequence.h"

#include "platform/core/Engine.h"

namespace furrow {

bool AdSequence::IsFirst() noexcept {
    const bool first = isFirst;
    isFirst = false;
    return first;
}

void AdSequence::request(AdNetworkShows& networks, Engine& engine, int sequenceId) {
    if (adSequence.empty()) {
        engine.error("OrvexSdk: ad sequence {} has no networks in adSequence; nothing shown", sequenceId);
        return;
    }
    // A counter set out of range from outside is brought back into the rotation, never read past it.
    const int length = static_cast<int>(adSequence.size());
    count = ((count % length) + length) % length;
    // The network is taken before the skip test, so a skipped first request leaves entry 0 next.
    const AdNetwork network = adSequence[static_cast<std::size_t>(count)];
    if (skipFirst && IsFirst()) {
        return;
    }
    count = (count + 1) % length;
    engine.log("{}", count);
    engine.log("{}", adNetworkName(network));
    if (!networks.showAdNetwork(network)) {
        runFailover(networks, engine, network, failOver, failOver2);
    }
}

} // namespace furrow
