#pragma once
// Reading one line of a scenario script: the words of the line in order, and the pieces several
// step kinds share (a condition, a message argument, a touch target). A problem is one LineError,
// which the parser turns into "FILE:LINE: what is wrong".

#include "platform/script/Scenario.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace furrow::detail {

/// A problem with one line; caught once per line and turned into "FILE:LINE: ...".
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(std::string message);

/// The longest a single step may run (about eleven days of game time: scripts that mean "until the
/// game is stopped" stay under it), so that a slip of the keyboard cannot hang the run.
constexpr float kLongestStepSeconds = 1e6;
constexpr int kMostStepFrames = 60'000'000;
/// The most fingers a script moves at once.
constexpr int kFingers = 10;

[[nodiscard]] bool parseInt(std::string_view text, int& out);
/// A finite number: from_chars also reads "nan" and "inf", which no step can use.
[[nodiscard]] bool parseFloat(std::string_view text, float& out);
/// Fails when a word of `value` (a number, or a vector "x y z") reads as a number that is not finite
/// ("inf", "-Infinity", "nan", "1e999"): compared or stored, such a value would match anything or
/// nothing.
void refuseNonFinite(std::string_view value);

class LineReader {
public:
    LineReader(std::vector<std::string> words, std::vector<bool> quoted);

    [[nodiscard]] bool done() const noexcept { return next_ >= words_.size(); }
    /// The word `ahead` places after the next one is `word`, written without quotes.
    [[nodiscard]] bool nextIs(std::string_view word, std::size_t ahead = 0) const noexcept;
    std::string word(std::string_view what);
    /// The next word must be `expected`.
    void keyword(std::string_view expected);
    float number(std::string_view what);
    /// A number of seconds one step may run: 0 up to kLongestStepSeconds.
    float duration(std::string_view what);
    int integer(std::string_view what);
    [[nodiscard]] bool lastQuoted() const noexcept { return next_ > 0 && quoted_[next_ - 1]; }
    /// Nothing may follow.
    void end();

private:
    std::vector<std::string> words_;
    std::vector<bool> quoted_;
    std::size_t next_ = 0;
};

/// A condition, from its keyword on ("active Door", "field Car CarController.speed > 2").
[[nodiscard]] Condition readCondition(LineReader& in);
/// The optional argument of a send or call step.
[[nodiscard]] std::optional<ScriptArgument> readArgument(LineReader& in);
/// A touch at a screen point ("X Y") or on an object ("on PATH"); with `optional`, neither
/// (the finger stays where it is).
void readTouchTarget(LineReader& in, ScenarioStep& step, bool optional);
/// An optional "finger N" after a touch step: which finger (0, the first, by default).
void readFinger(LineReader& in, ScenarioStep& step);
/// Three numbers "X Y Z".
[[nodiscard]] Vec3 readVector(LineReader& in);
/// An optional "within S" time-out, `otherwise` seconds when left out.
[[nodiscard]] double readTimeOut(LineReader& in, double otherwise);

} // namespace furrow::detail
