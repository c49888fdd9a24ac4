#pragma once
// An engine with its log and trace captured, for the ad SDK tests.

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace furrow::testing {

class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() {
        engine.logger().addSink(&log);
        engine.logger().addTraceSink(&trace);
    }
    ~AdsFixture() override {
        engine.logger().removeSink(&log);
        engine.logger().removeTraceSink(&trace);
    }

    /// Texts of the trace entries of one kind, in order.
    [[nodiscard]] std::vector<std::string> traced(std::string_view kind) const {
        std::vector<std::string> texts;
        for (const TraceEvent& event : trace.events()) {
            if (event.kind == kind) {
                texts.push_back(event.text);
            }
        }
        return texts;
    }
    /// Seconds of the first trace entry of `kind` with exactly this text; -1 when none.
    [[nodiscard]] double tracedAt(std::string_view kind, std::string_view text) const {
        for (const TraceEvent& event : trace.events()) {
            if (event.kind == kind && event.text == text) {
                return ticksToSeconds(event.ticks);
            }
        }
        return -1;
    }
    /// Unscaled seconds at the start of the current frame.
    [[nodiscard]] double now() { return ticksToSeconds(engine.clock().unscaledTicks()); }

    Engine engine;
    CaptureSink log;
    TraceRecorder trace;
};

} // namespace furrow::testing
