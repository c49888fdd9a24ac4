#pragma once
// An engine with its log and trace captured, for the ad SDK tests.

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace furrow::testing {

class AdsFixture : public ::testing::Test, public EngineFixture {
protected:
    /// Unscaled seconds at the start of the current frame.
    [[nodiscard]] double now() { return ticksToSeconds(engine.clock().unscaledTicks()); }
};

} // namespace furrow::testing
