#pragma once
// Plays a scenario script (see Scenario.h) against an engine whose scene is loaded: advances
// simulated time, queues input, moves objects, sends messages and checks expectations. Every
// expectation is traced ("expect"); the first that fails ends the run.

#include "platform/core/Log.h"
#include "platform/script/Scenario.h"

#include <map>
#include <string>
#include <utility>

namespace furrow {

class Animator;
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

    /// Runs the steps at the start of the script that set up the world the scene starts in
    /// (`set pref`...), before the scene is loaded, so that its components wake to them.
    RunOutcome runPrelude();
    /// Runs every step not run yet, in order.
    RunOutcome run();

private:
    struct Check {
        bool ok = false;
        std::string found;
    };

    [[nodiscard]] static bool setsUpTheWorld(const ScenarioStep& step) noexcept;
    RunOutcome runOne(const ScenarioStep& step);
    void runStep(const ScenarioStep& step);
    Check evaluate(const Condition& condition) const;
    Check parameter(const Condition& condition) const;
    [[nodiscard]] Animator& animatorOn(const std::string& path) const;
    [[nodiscard]] GameObject& object(const std::string& path) const;
    [[nodiscard]] const char* stepFile() const noexcept { return scenario_.file.c_str(); }
    /// The component (or object) and declared field that "Class.field" names on the object at
    /// `path`; a null owner when the object has no such component.
    [[nodiscard]] std::pair<Object*, const FieldInfo*> fieldOf(const std::string& path,
                                                               const std::string& member) const;
    void setField(const ScenarioStep& step);
    void setAdSetting(const ScenarioStep& step);
    void serve(const ScenarioStep& step);
    /// Where the step touches: its point, the centre of its object, or where the finger is.
    [[nodiscard]] Vec2 touchPoint(const ScenarioStep& step) const;
    /// One "touch" trace entry: what the finger does, where.
    void traceTouch(const ScenarioStep& step, Vec2 point);
    void drive(const ScenarioStep& step);

    Engine& engine_;
    const Scenario& scenario_;
    /// What the script can ask about afterwards: sounds played and links opened since it began.
    struct Heard final : TraceSink {
        std::vector<std::string> sounds;
        std::vector<std::string> links;
        void record(const TraceEvent& event) override;
    };

    CaptureSink log_;
    Heard heard_;
    std::size_t next_ = 0; // the next step to run
    struct Finger {
        Vec2 position{0, 0};
        bool pressed = false;
    };
    std::map<int, Finger> fingers_;
};

/// One trace line: simulated seconds, the kind and the text ("   1.2500 scene load Level").
[[nodiscard]] std::string formatTraceLine(const TraceEvent& event);

} // namespace furrow
