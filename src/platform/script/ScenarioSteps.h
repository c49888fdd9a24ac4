#pragma once
// The scenario language as tables: every kind of step and every condition, each with its
// keyword, how its line is read, what it does (or tests) and its lines in the scenario reference.
// A new step is one entry of the step table (ScenarioSteps.cpp); the reference in docs/scenarios.md is
// the text scenarioReference() returns, and a test keeps the two the same.

#include "platform/script/Scenario.h"

#include <span>
#include <string>
#include <string_view>

namespace furrow {

namespace detail {
class LineReader;
class StepRunner;
} // namespace detail

struct StepType {
    /// The words that start the step: "frames", "hold axis". The longest keyword that matches a
    /// line wins ("release axis" before "release").
    std::string_view keyword;
    /// Its lines in the reference: the syntax, padded to the 33rd column, then what it does;
    /// further lines of meaning indented to that column.
    std::string_view reference;
    /// Reads the rest of the line after the keyword into the step.
    void (*parse)(detail::LineReader& in, ScenarioStep& step);
    /// Carries the step out.
    void (*run)(detail::StepRunner& runner, const ScenarioStep& step);
    /// At the start of a script, run before the scene is loaded, so that its components wake to
    /// what it set up.
    bool setsUpTheWorld = false;
};

struct ConditionType {
    std::string_view keyword;
    std::string_view reference;
    void (*parse)(detail::LineReader& in, Condition& condition);
};

[[nodiscard]] std::span<const StepType> stepTypes() noexcept;
[[nodiscard]] std::span<const ConditionType> conditionTypes() noexcept;

/// The scenario reference: the step table's lines, then the condition table's, as
/// docs/scenarios.md shows them.
[[nodiscard]] std::string scenarioReference();

} // namespace furrow
