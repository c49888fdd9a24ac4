/*
 * Walks the fall-back chain through the AdNetworkShows interface, with at most two further tries;
 * the result of the second is neither logged nor handed back.
 */
#include "ads/AdNetworkShows.h"

#include "platform/core/Engine.h"

namespace furrow {

void runFailover(AdNetworkShows& networks, Engine& engine, AdNetwork current, AdNetwork failOver,
                 AdNetwork failOver2) {
    engine.log("Failed: {}", adNetworkName(current));
    if (current == failOver) {
        return;
    }
    const bool shown = networks.showAdNetwork(failOver);
    engine.log("fail over result {}", shown ? "True" : "False");
    if (!shown && failOver != failOver2) {
        networks.showAdNetwork(failOver2);
    }
}

} // namespace furrow
