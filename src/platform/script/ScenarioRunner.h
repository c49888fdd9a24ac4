#pragma once
// Plays a scenario script (see Scenario.h) against an engine whose scene is loaded: advances
// simulated time, queues input, moves objects, sends messages and checks expectations. Every
// expectation is traced ("expect"); the first that fails ends the run.

#include "platform/core/Log.h"
#include "platform/script/Scenario.h"

#include <memory>
#include <string>

namespace furrow {

class Engine;

namespace detail {
class StepRunner;
}

struct RunOutcome {
    int exitCode = 0;    // 0 ok, 1 an expectation failed, 2 a step could not be carried out
    std::string message; // for 1 and 2: "FILE:LINE: ..." (several lines for a failed expectation)
};

class ScenarioRunner {
public:
    ScenarioRunner(Engine& engine, const Scenario& scenario);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    /// Runs the steps at the start of the script that set up the world the scene starts in
    /// (`set pref`...), before the scene is loaded, so that its components wake to them.
    RunOutcome runPrelude();
    /// Runs every step not run yet, in order.
    RunOutcome run();

private:
    RunOutcome runOne(const ScenarioStep& step);

    Engine& engine_;
    const Scenario& scenario_;
    std::unique_ptr<detail::StepRunner> steps_;
    std::size_t next_ = 0; // the next step to run
};

/// One trace line: simulated seconds, the kind and the text ("   1.2500 scene load Level").
[[nodiscard]] std::string formatTraceLine(const TraceEvent& event);

} // namespace furrow
