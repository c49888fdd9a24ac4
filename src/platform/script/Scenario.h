#pragma once
// A scenario script: the steps `furrow run` (and `furrow play`, for the autopilot and the
// sandboxes) plays against a scene, one per line. The step kinds and the conditions are tables
// (ScenarioSteps.h); the scenario reference of docs/scenarios.md is their reference lines.

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

enum class ConditionKind {
    Active,
    Inactive,
    Missing,
    Field,
    Tag,
    Text,
    Fill,
    Log,
    LogContains,
    LogCount,
    Scene,
    Pref,
    Param,
    State,
    Near,
    Children,
    Tweens,
    TimeScale,
    Link,
    LinkContains,
    Sound,
    AdOpen,
    AdClosed,
    Seen,
};

/// How a found number is compared with the expected one.
enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

struct Condition {
    ConditionKind kind = ConditionKind::Active;
    std::string path;   // the object; the key (Pref)
    std::string member; // "Class.field" (Field); the parameter (Param); the other object (Near);
                        // the text counted (LogCount, with `contains` set for a part of a line)
    std::string value;  // what is expected, as written
    Comparison comparison = Comparison::Equal;
    bool contains = false; // LogCount: lines containing `member` rather than equal to it
    Vec3 point{0, 0, 0};   // Near, when `member` is empty
    float distance = 0.1f; // Near
};

/// The argument of a send or call step.
struct ScriptArgument {
    ParamKind kind = ParamKind::None;
    std::string text; // the string, or the object's path
    int intValue = 0;
    float floatValue = 0;
    bool boolValue = false;
};

struct StepType;

struct ScenarioStep {
    int line = 0;
    std::string source;             // the line as written, for messages
    const StepType* type = nullptr; // what kind of step it is (see ScenarioSteps.h)
    int frames = 0;
    double seconds = 0;   // Seconds; the time-out of WaitUntil
    std::string path;     // the object acted on
    std::string name;     // Send: the method; Call: "Class.method"; the axis, button or key;
                          // Mouse: "down", "up" or empty; Drive: the target's path
    float value = 0;      // HoldAxis
    int number = 0;       // SetPref: the value stored; Mouse: the button; Serve: the status
    int finger = 0;       // Tap, Press, Drag, Release: which finger (0 is the first)
    std::string text;     // SetField, Ads: the value as written; Serve: the file, or empty
    bool atPoint = false; // Tap, Press, Drag, Release: at `point` rather than on `path`
    Vec3 vector{0, 0, 0}; // Teleport, MoveBy; x and y are the screen point of touch steps
    Vec2 to{0, 0};        // Swipe: where the finger lifts
    Condition condition;
    std::optional<ScriptArgument> argument;
    std::optional<ScriptArgument> argument2; // Call: the second argument of a method of two
};

struct Scenario {
    std::string file;
    std::string scene; // empty: the build list's start scene
    int sceneLine = 0;
    std::vector<ScenarioStep> steps;
};

/// Parses a script; nullopt with "FILE:LINE: what is wrong" in `error` otherwise.
[[nodiscard]] std::optional<Scenario> parseScenario(std::string_view text, std::string file,
                                                    std::string& error);

/// The operator as a script writes it ("=", "!=", "<", "<=", ">", ">=").
[[nodiscard]] std::string_view comparisonText(Comparison comparison) noexcept;

/// Splits a line into words; quoted words keep their spaces. False on an unterminated quote.
[[nodiscard]] bool splitWords(std::string_view line, std::vector<std::string>& words,
                              std::vector<bool>& quoted);

/// The expected value with its comparison, as a script writes it ("3", ">= 2.5").
[[nodiscard]] std::string compared(const Condition& condition);

/// The text of a condition as a script would write it.
[[nodiscard]] std::string describeCondition(const Condition& condition);

} // namespace furrow
