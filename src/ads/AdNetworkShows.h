#pragma once
// What a sequence request needs of the ad networks: show one network and say whether it counts
// as shown. The facade is the real implementation; tests put a table of ready networks behind it.
// The fall-back chain lives here because it talks to nothing else.

#include "ads/AdNetwork.h"

namespace furrow {

class Engine;

class AdNetworkShows {
public:
    virtual ~AdNetworkShows() = default;
    /// Shows one network; true when it counts as shown (nothing to show for EMPTY counts too).
    virtual bool showAdNetwork(AdNetwork currNetwork) = 0;

protected:
    AdNetworkShows() = default;
    AdNetworkShows(const AdNetworkShows&) = default;
    AdNetworkShows& operator=(const AdNetworkShows&) = default;
};

/// After `current` had nothing to show: logs "Failed: <current>", then tries `failOver` once (unless
/// it is `current` itself), logs "fail over result True|False", and when that failed too tries
/// `failOver2` unless it is the same network again.
void runFailover(AdNetworkShows& networks, Engine& engine, AdNetwork current, AdNetwork failOver,
                 AdNetwork failOver2);

} // namespace furrow
