#pragma once
// For benchmarks that play the game several times in one process: what one run of the application
// keeps for its whole life starts again, as it would in a new run.

#include "ads/CrossPromo.h"
#include "ads/OrvexServerAds.h"
#include "ads/PromoIcon2.h"
#include "shell/PersistAcrossScenes.h"
#include "shell/StayAwake.h"

namespace furrow::bench {

/// The promotions' rotation counters and the keep-alive objects' "already made" flags.
inline void startAsANewApplicationRun() {
    CrossPromo::pickGame = 0;
    OrvexServerAds::pickGame = 0;
    PromoIcon2::pickGame = 0;
    PersistAcrossScenes::created = false;
    StayAwake::created = false;
}

} // namespace furrow::bench
