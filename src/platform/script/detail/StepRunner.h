#pragma once
// What the steps of a running scenario act on: the engine, the lines logged and the sounds and
// links heard since the script began, the fingers on the screen; and the larger actions several
// steps or the step table share.

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/script/Scenario.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace furrow {

class Animator;
class Engine;
class GameObject;

namespace detail {

/// A step that cannot be carried out (no such object, no such field...): exit 2.
struct StepError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// An expectation that does not hold: exit 1.
struct ExpectationFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class StepRunner {
public:
    StepRunner(Engine& engine, const Scenario& scenario);
    ~StepRunner();
    StepRunner(const StepRunner&) = delete;
    StepRunner& operator=(const StepRunner&) = delete;

    [[nodiscard]] Engine& engine() const noexcept { return engine_; }
    [[nodiscard]] GameObject& object(const std::string& path) const;

    struct Check {
        bool ok = false;
        std::string found;
    };
    [[nodiscard]] Check evaluate(const Condition& condition) const;
    /// Traces the step's condition as held or not; one that does not hold fails the run with
    /// `headline`, what was expected and what was found.
    void conclude(const ScenarioStep& step, const Check& check, std::string_view headline);

    /// A finger put down where the step touches (and lifted again the next frame when `lift`).
    void pressFinger(const ScenarioStep& step, bool lift);
    /// A pressed finger moved to where the step touches, or lifted there.
    void moveFinger(const ScenarioStep& step, bool lift);
    /// The step's message argument, its object found now.
    [[nodiscard]] MessageArg argument(const ScenarioStep& step) const;
    [[nodiscard]] MessageArg argumentOf(const ScriptArgument& argument) const;
    /// The step's "Class.method" called on its object.
    void call(const ScenarioStep& step);
    void setField(const ScenarioStep& step);
    void setAdSetting(const ScenarioStep& step);
    void serve(const ScenarioStep& step);
    void drive(const ScenarioStep& step);

private:
    Check parameter(const Condition& condition) const;
    [[nodiscard]] Animator& animatorOn(const std::string& path) const;
    /// The component (or object) and declared field that "Class.field" names on the object at
    /// `path`; a null owner when the object has no such component.
    [[nodiscard]] std::pair<Object*, const FieldInfo*> fieldOf(const std::string& path,
                                                               const std::string& member) const;
    /// Where the step touches: its point, the centre of its object, or where the finger is.
    [[nodiscard]] Vec2 touchPoint(const ScenarioStep& step) const;
    /// One "touch" trace entry: what the finger does, where.
    void traceTouch(const ScenarioStep& step, Vec2 point);

    Engine& engine_;
    const Scenario& scenario_;
    bool failedLoadsStoppedTheRun_; // the scene manager's setting before this runner
    /// What the script can ask about afterwards: sounds played and links opened since it began.
    struct Heard final : TraceSink {
        std::vector<std::string> sounds;
        std::vector<std::string> links;
        void record(const TraceEvent& event) override;
    };

    CaptureSink log_;
    Heard heard_;
    struct Finger {
        Vec2 position{0, 0};
        bool pressed = false;
    };
    std::map<int, Finger> fingers_;
};

} // namespace detail
} // namespace furrow
