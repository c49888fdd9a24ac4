#pragma once
// Benchmark figures as scripts read them: one line each, `figure-name: VALUE UNIT (target OP X)`.
// A figure is either a ratio of two benchmarks of the same run (medians of repetitions) or the
// time of one benchmark per item.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace furrow::bench {

struct Figure {
    std::string name;        // "tween-step-vs-tweeny"
    std::string numerator;   // benchmark name as registered ("BM_TweenStep/10000")
    std::string denominator; // empty: the numerator's time per item is reported
    std::string unit;        // "ratio", "ns", "ms", ...
    std::string target;      // "<= 0.33", or empty when the figure is only reported
};

/// Extra figures computed by the program itself (counts, for example) printed after the others.
using ExtraFigures = std::function<void()>;

/// Makes the repository the working directory when the program was started elsewhere, so that
/// the game's data (data/scenes, data/scripts) is found; false, with one line on the error
/// stream, when neither the working directory nor the source tree the program was built from
/// holds it.
[[nodiscard]] bool enterDataDirectory(const char* program);

/// Runs every registered benchmark with repetitions interleaved in random order and prints the
/// figures, each from the medians of its benchmarks' repetitions. Non-zero, with one line on
/// the error stream and no figure, when a benchmark reported an error: a failure is never printed
/// as a figure. (A figure whose benchmark a filter left out is printed as missing.)
int runFigures(int argc, char** argv, const std::vector<Figure>& figures, const ExtraFigures& extra = {});

/// Whether `value` meets `target` ("<= 0.33", "< 50", ">= 1000", "== 0"); a target of another form
/// counts as met here.
[[nodiscard]] bool meetsTarget(double value, const std::string& target);

/// Prints one figure line, ending in " MISSED" when the value misses its target.
void printFigure(const std::string& name, double value, const std::string& unit, const std::string& target);

} // namespace furrow::bench
