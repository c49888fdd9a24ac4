#include "Figures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

namespace furrow::bench {

namespace {

/// Keeps each benchmark's per-iteration times (nanoseconds) and items per iteration.
class CollectingReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed_ = true;
            }
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) {
                continue;
            }
            // Processor time: every benchmark here runs on one thread, and time the machine spends
            // on other programs is no part of what is measured.
            const double nanoseconds = run.GetAdjustedCPUTime() * toNanoseconds(run.time_unit);
            samples_[run.benchmark_name()].push_back(nanoseconds);
            const auto items = run.counters.find("items");
            if (items != run.counters.end()) {
                items_[run.benchmark_name()] = items->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    [[nodiscard]] double median(const std::string& name) const {
        const auto it = samples_.find(name);
        if (it == samples_.end() || it->second.empty()) {
            return -1;
        }
        std::vector<double> values = it->second;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

    /// A benchmark stopped with an error.
    [[nodiscard]] bool failed() const noexcept { return failed_; }

    [[nodiscard]] double itemsPerIteration(const std::string& name) const {
        const auto it = items_.find(name);
        return it == items_.end() || it->second <= 0 ? 1.0 : it->second;
    }

private:
    static double toNanoseconds(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1;
        case benchmark::kMicrosecond:
            return 1e3;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kSecond:
            return 1e9;
        }
        return 1;
    }

    std::map<std::string, std::vector<double>> samples_;
    std::map<std::string, double> items_;
    bool failed_ = false;
};

/// The game's data as the programs read it, relative to the working directory.
bool holdsData(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "data/scenes/build.json", ec) &&
           std::filesystem::is_directory(dir / "data/scripts", ec);
}

double scaleFor(const std::string& unit) {
    if (unit == "us") {
        return 1e-3;
    }
    if (unit == "ms") {
        return 1e-6;
    }
    if (unit == "s") {
        return 1e-9;
    }
    return 1;
}

} // namespace

bool meetsTarget(double value, const std::string& target) {
    double limit = 0;
    char op[3] = {};
    // A target that is no comparison with a number ("minute-1 + 10") is judged by its program.
    if (std::sscanf(target.c_str(), "%2[<>=] %lf", op, &limit) != 2) {
        return true;
    }
    const std::string comparison = op;
    if (comparison == "<=") {
        return value <= limit;
    }
    if (comparison == "<") {
        return value < limit;
    }
    if (comparison == ">=") {
        return value >= limit;
    }
    if (comparison == ">") {
        return value > limit;
    }
    return comparison != "==" || value == limit;
}

void printFigure(const std::string& name, double value, const std::string& unit, const std::string& target) {
    if (target.empty()) {
        std::printf("%s: %.3g %s\n", name.c_str(), value, unit.c_str());
    } else {
        std::printf("%s: %.3g %s (target %s)%s\n", name.c_str(), value, unit.c_str(), target.c_str(),
                    meetsTarget(value, target) ? "" : " MISSED");
    }
}

bool enterDataDirectory(const char* program) {
    if (holdsData(".")) {
        return true;
    }
    const std::filesystem::path source = FURROW_SOURCE_DIR;
    std::error_code ec;
    if (holdsData(source)) {
        std::filesystem::current_path(source, ec);
        if (!ec) {
            return true;
        }
    }
    std::fprintf(stderr,
                 "%s: no data/scenes/build.json and data/scripts here or in %s: run it from the repository\n",
                 program, source.c_str());
    return false;
}

int runFigures(int argc, char** argv, const std::vector<Figure>& figures, const ExtraFigures& extra) {
    // Repetitions of every benchmark are interleaved in random order, and each figure takes the
    // median of its repetitions: a busy moment of the machine lands on one repetition of one
    // benchmark instead of on every repetition of the one that ran while it lasted.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=9";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    args.push_back(repetitions.data());
    args.push_back(interleaving.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    if (reporter.failed()) {
        std::fprintf(stderr, "%s: a benchmark failed (its error is above); no figure is valid\n", argv[0]);
        return 1;
    }
    for (const Figure& figure : figures) {
        const double top = reporter.median(figure.numerator);
        if (top < 0) {
            std::printf("%s: missing benchmark %s\n", figure.name.c_str(), figure.numerator.c_str());
            continue;
        }
        if (figure.denominator.empty()) {
            printFigure(figure.name,
                        top / reporter.itemsPerIteration(figure.numerator) * scaleFor(figure.unit),
                        figure.unit, figure.target);
        } else {
            const double bottom = reporter.median(figure.denominator);
            printFigure(figure.name, bottom > 0 ? top / bottom : 0.0, figure.unit, figure.target);
        }
    }
    if (extra) {
        extra();
    }
    return 0;
}

} // namespace furrow::bench
