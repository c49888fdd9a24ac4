#pragma once
// The readable, time-stamped account of a played game that `furrow play` prints as it happens:
// scene loads, panels shown and hidden, the autopilot's touches and drives, buttons pressed, links
// opened, ads, analytics, the game's own log lines and the autopilot's checks. Activations deep
// inside a panel (lock icons, labels) are left out so that a person can follow the game.

#include "platform/core/Log.h"

#include <optional>
#include <ostream>
#include <string>

namespace furrow {

class Transcript final : public TraceSink {
public:
    explicit Transcript(std::ostream& out)
        : out_(out) {}

    void record(const TraceEvent& event) override;

    /// The transcript line of an event, or nullopt for events a person need not follow.
    [[nodiscard]] static std::optional<std::string> describe(const TraceEvent& event);

private:
    std::ostream& out_;
};

} // namespace furrow
