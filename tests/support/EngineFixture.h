#pragma once
// A test engine with its log lines and trace captured; its downloads go nowhere (support/ClosedPort.h).

#include "platform/core/Engine.h"
#include "support/ClosedPort.h"

#include <string>
#include <string_view>
#include <vector>

namespace furrow::testing {

struct EngineFixture {
    Engine engine;
    CaptureSink log;
    TraceRecorder trace;

    EngineFixture() {
        engine.logger().addSink(&log);
        engine.logger().addTraceSink(&trace);
        routeDownloadsNowhere(engine);
    }
    ~EngineFixture() {
        engine.logger().removeSink(&log);
        engine.logger().removeTraceSink(&trace);
    }
    EngineFixture(const EngineFixture&) = delete;
    EngineFixture& operator=(const EngineFixture&) = delete;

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
};

} // namespace furrow::testing
