#pragma once
// Plays a scenario script (see Scenario.h) against an engine whose scene is loaded: advances
// simulated time, queues input, moves objects, sends messages and checks expectations. Every
// expectation is traced ("expect"); the first that fails ends the run.

#include "platform/core/Log.h"
#include "platform/script/Scenario.h"

#include <string>

namespace furrow {

class Engine;
class GameObject;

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

    /// Runs every step in order.
    RunOutcome run();

private:
    struct Check {
        bool ok = false;
        std::string found;
    };

    void runStep(const ScenarioStep& step);
    Check evaluate(const Condition& condition) const;
    [[nodiscard]] GameObject& object(const std::string& path) const;
    [[nodiscard]] const char* stepFile() const noexcept { return scenario_.file.c_str(); }
    void touchAt(const ScenarioStep& step);
    void drive(const ScenarioStep& step);

    Engine& engine_;
    const Scenario& scenario_;
    CaptureSink log_;
    Vec2 pointer_{0, 0};
    bool pressed_ = false;
};

/// One trace line: simulated seconds, the kind and the text ("   1.2500 scene load Level").
[[nodiscard]] std::string formatTraceLine(const TraceEvent& event);

} // namespace furrow
