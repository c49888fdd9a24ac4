// The soak: the busiest level played over and over, as a player would, for one simulated hour in
// the release build, with live objects, live tweens, pending delayed calls, running routines, the
// heap and resident memory watched all along.
//
// First a survey: the whole playthrough by the autopilot, with each level's walkers (walking
// citizens and path followers, the most active at once), belts (scrolling surfaces, likewise),
// tweens (the most playing at once), ads (ads and promotions shown) and downloads (started) counted
// from the moment the autopilot starts that level's script. The busiest level is the one with the
// highest sum of its counts each divided by the highest of that count over the twelve levels. The
// survey runs in a child process, so that what it leaves in this process's heap cannot hide the
// hour's growth of resident memory.
//
// Then the hour, as a new application run: the menu, the level list, that level, and round after
// round its autopilot script, then back to the level's start through the UI (see roundScripts):
// the start-of-level ad, the play, the complete panel with its ad closing, the way back. The rounds
// go on until an hour of simulated time has passed. Minutes are counted from zero: minute 0 is the
// warm-up (boot, menu, first loads); each counter's figure "minute-1" is the most it reached in
// minute 1 (1:00 to 2:00), "end" the most in the hour's last minute, "max" the most from 1:00 to
// the end. No round is longer than a minute (a figure holds it to that), so each of those minutes
// holds a whole round and its peak does not depend on where in a round the minute starts. The counters are
// read in every frame's updates; resident memory (/proc/self/statm) once a simulated second.
//
// Each figure with a target that is missed is named on one line on the error stream and the
// program exits 1.

#include "Allocations.h"
#include "Figures.h"
#include "NewApplicationRun.h"

#include "Autopilot.h"
#include "AutopilotPlan.h"
#include "DataDirectory.h"
#include "PromotionFeeds.h"

#include "ambient/CitizenMovement.h"
#include "interaction/MovingEnvTexture.h"
#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/path/WaypointFollower.h"
#include "platform/scene/SceneManager.h"
#include "platform/script/ScenarioRunner.h"
#include "platform/tween/TweenService.h"
#include "shell/Preferences.h"

#include <fmt/format.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace furrow {
namespace {

constexpr double kHourSeconds = 3600;
constexpr int kMinutes = 60;
constexpr char kNextTap[] = "Canvas/pnLevelComplete/NextButton";
constexpr char kReplayTap[] = "tap on Canvas/pnLevelComplete/ReplayButton";
constexpr char kLevelList[] = "Canvas/LevelSelection/";

/// Calls `sample` in every frame's updates; it survives scene loads, as the game's keep-alive
/// objects do.
class SoakProbe final : public Behaviour {
    FURROW_CLASS(SoakProbe, Behaviour)
    static void declare(ClassBuilder<SoakProbe>&) {}

    std::function<void()> sample;

    void Update() override {
        if (sample) {
            sample();
        }
    }
};
FURROW_REGISTER(SoakProbe)

SoakProbe& addProbe(Engine& engine) {
    GameObject* object = engine.CreateGameObject("SoakProbe");
    engine.DontDestroyOnLoad(*object);
    return *object->AddComponent<SoakProbe>();
}

/// Boots the game as `furrow play` does, on the progress store in use: the promotion feeds from a
/// loopback server of its own, the build list's first scene.
bool boot(Engine& engine) {
    if (!setUpPromotionServer(engine, "")) {
        return false;
    }
    std::vector<std::string> problems;
    SceneManager& scenes = engine.service<SceneManager>();
    if (!scenes.loadNow(*scenes.buildList().nameAt(0), problems)) {
        for (const std::string& problem : problems) {
            std::cerr << "soak: " << problem << '\n';
        }
        return false;
    }
    return true;
}

// ---- The survey ----

struct Busyness {
    int walkers = 0;
    int belts = 0;
    int tweens = 0;
    int ads = 0;
    int downloads = 0;
};
using Survey = std::array<Busyness, kLastLevel + 1>; // by level; 0 is the boot and the menus

/// Files ads, promotions and downloads under the level whose script the autopilot plays.
class LevelTally final : public TraceSink {
public:
    explicit LevelTally(Survey& survey)
        : survey_(survey) {}

    void record(const TraceEvent& event) override {
        const std::string_view text = event.text;
        if (event.kind == "runner" && text.starts_with("plays ")) {
            level = scriptLevel(text.substr(6));
        } else if (event.kind == "ad" && text.find("refused") == std::string_view::npos &&
                   (text.ends_with(" show") || text.starts_with("video network show "))) {
            ++survey_[level].ads;
        } else if (event.kind == "promo" && text.find(" shows ") != std::string_view::npos) {
            ++survey_[level].ads;
        } else if (event.kind == "download" && text.starts_with("start ")) {
            ++survey_[level].downloads;
        }
    }

    int level = 0;

private:
    Survey& survey_;
};

bool survey(const std::vector<Scenario>& scripts, Survey& result) {
    bench::startAsANewApplicationRun();
    Preferences::Scope progress;
    LevelTally tally(result); // outlives the engine, which may trace as it goes
    Engine engine(EngineSettings{60, 12345});
    engine.logger().addTraceSink(&tally);
    if (!boot(engine)) {
        return false;
    }
    SoakProbe& probe = addProbe(engine);
    probe.sample = [&] {
        Busyness& level = result[tally.level];
        level.tweens = std::max(level.tweens, engine.service<TweenService>().activeCount());
        if (engine.clock().frameCount() % 30 == 0) {
            const auto walkers = engine.FindObjectsOfType<CitizenMovement>().size() +
                                 engine.FindObjectsOfType<WaypointFollower>().size();
            level.walkers = std::max(level.walkers, static_cast<int>(walkers));
            level.belts =
                std::max(level.belts, static_cast<int>(engine.FindObjectsOfType<MovingEnvTexture>().size()));
        }
    };
    const bool played = runAutopilot(engine, scripts) == 0;
    if (!played) {
        std::cerr << "soak: the autopilot did not finish the playthrough of the survey\n";
    }
    return played;
}

/// The survey in a child process, its counts sent back through a pipe.
bool surveyApart(const std::vector<Scenario>& scripts, Survey& result) {
    int ends[2];
    if (pipe(ends) != 0) {
        std::perror("soak: pipe");
        return false;
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("soak: fork");
        return false;
    }
    if (child == 0) {
        close(ends[0]);
        Survey counted{};
        const bool ok = survey(scripts, counted) &&
                        write(ends[1], &counted, sizeof counted) == static_cast<ssize_t>(sizeof counted);
        std::cerr.flush();
        _exit(ok ? 0 : 1);
    }
    close(ends[1]);
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&result);
    while (got < sizeof result) {
        const ssize_t n = read(ends[0], bytes + got, sizeof result - got);
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got != sizeof result || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << "soak: the survey did not finish\n";
        return false;
    }
    return true;
}

/// The busiest level of the survey, with its score (see the top of this file).
std::pair<int, double> busiest(const Survey& survey) {
    const std::array<int Busyness::*, 5> counts = {&Busyness::walkers, &Busyness::belts, &Busyness::tweens,
                                                   &Busyness::ads, &Busyness::downloads};
    int chosen = 1;
    double best = -1;
    for (int level = 1; level <= kLastLevel; ++level) {
        double score = 0;
        for (const auto count : counts) {
            int most = 0;
            for (int other = 1; other <= kLastLevel; ++other) {
                most = std::max(most, survey[other].*count);
            }
            if (most > 0) {
                score += static_cast<double>(survey[level].*count) / most;
            }
        }
        if (score > best) {
            chosen = level;
            best = score;
        }
    }
    return {chosen, best};
}

// ---- The hour ----

struct Counters {
    long objects = 0;
    long tweens = 0;
    long calls = 0;
    long routines = 0;
    long heapBlocks = 0; // allocated by operator new and not deleted
    long heapKiB = 0;    // their size

    void raise(const Counters& seen) {
        objects = std::max(objects, seen.objects);
        tweens = std::max(tweens, seen.tweens);
        calls = std::max(calls, seen.calls);
        routines = std::max(routines, seen.routines);
        heapBlocks = std::max(heapBlocks, seen.heapBlocks);
        heapKiB = std::max(heapKiB, seen.heapKiB);
    }
};

/// The process's resident memory; 0 when /proc cannot be read.
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) {
        return 0;
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Soak {
    std::array<Counters, kMinutes + 1> peakByMinute{}; // the rounds' last one runs past the hour
    // Resident memory at the first reading from 1:00 on, from 30:00 on, and at the last one.
    long residentAtMinute1 = 0;
    long residentAtHalfHour = 0;
    long residentAtEnd = 0;
    int rounds = 0;
    double longestRound = 0; // simulated seconds
    Busyness shown;          // ads and promotions shown, downloads started
    long allocations = 0;    // heap allocations made
    double simulatedSeconds = 0;
    double wallSeconds = 0;
};

/// One round: the level's autopilot script, then back to the start of the level through the UI.
/// A script that ends with the complete panel's Next taps Replay instead; one that ends in the
/// level list (the last level's, which goes back through the main menu) picks the level there as
/// the menu prologue does.
bool roundScripts(const std::vector<Scenario>& plan, int level, std::vector<Scenario>& round) {
    const auto script = std::find_if(plan.begin(), plan.end(),
                                     [&](const Scenario& s) { return scriptLevel(s.file) == level; });
    const auto menu =
        std::find_if(plan.begin(), plan.end(), [](const Scenario& s) { return scriptLevel(s.file) == 0; });
    if (script == plan.end() || menu == plan.end() || script->steps.empty()) {
        std::cerr << "soak: no menu prologue or no autopilot script for level " << level << '\n';
        return false;
    }
    round.push_back(*script);
    if (script->steps.back().path == kNextTap) {
        round.front().steps.pop_back();
        std::string error;
        std::optional<Scenario> replay = parseScenario(kReplayTap, "soak replay", error);
        if (!replay) {
            std::cerr << "soak: " << error << '\n';
            return false;
        }
        round.push_back(std::move(*replay));
        return true;
    }
    const auto pick = std::find_if(menu->steps.begin(), menu->steps.end(), [](const ScenarioStep& step) {
        return step.source.starts_with("swipe ");
    });
    const ScenarioStep& last = script->steps.back();
    const bool inLevelList = last.path.starts_with(kLevelList) || last.condition.path.starts_with(kLevelList);
    if (!inLevelList || pick == menu->steps.end()) {
        std::cerr << "soak: " << script->file << " ends neither with a tap on " << kNextTap
                  << " nor in the level list, so its rounds cannot start the level again\n";
        return false;
    }
    Scenario again = *menu;
    again.steps.assign(pick, menu->steps.end());
    round.push_back(std::move(again));
    return true;
}

bool soak(const std::vector<Scenario>& scripts, int level, Soak& result) {
    bench::startAsANewApplicationRun();
    Preferences::Scope progress;
    // Set-up: the levels before this one are done, so the level list opens it.
    Preferences::Instance().LevelUnlock(level);
    const std::vector<Scenario> plan = scriptsFrom(scripts, level);
    std::vector<Scenario> round;
    if (!roundScripts(plan, level, round)) {
        return false;
    }
    const auto menu =
        std::find_if(plan.begin(), plan.end(), [](const Scenario& s) { return scriptLevel(s.file) == 0; });
    const auto start = std::chrono::steady_clock::now();
    const long allocationsBefore = bench::allocationCount();
    Survey counted{};
    LevelTally tally(counted); // no autopilot starts a level script here: all is filed under 0
    Engine engine(EngineSettings{60, 12345});
    engine.logger().addTraceSink(&tally);
    if (!boot(engine)) {
        return false;
    }
    SoakProbe& probe = addProbe(engine);
    probe.sample = [&] {
        const double now = ticksToSeconds(engine.clock().unscaledTicks());
        const auto minute = std::min<std::size_t>(static_cast<std::size_t>(now / 60), kMinutes);
        Counters seen;
        seen.objects = static_cast<long>(engine.objects().size());
        seen.tweens = engine.service<TweenService>().activeCount();
        seen.calls = static_cast<long>(engine.scheduler().pendingCount());
        seen.routines = static_cast<long>(engine.scheduler().runningCount());
        seen.heapBlocks = bench::liveAllocationCount();
        seen.heapKiB = bench::liveAllocationBytes() / 1024;
        if (engine.clock().frameCount() % 60 == 0) {
            result.residentAtEnd = residentKiB();
            if (minute >= 1 && result.residentAtMinute1 == 0) {
                result.residentAtMinute1 = result.residentAtEnd;
            }
            if (minute >= kMinutes / 2 && result.residentAtHalfHour == 0) {
                result.residentAtHalfHour = result.residentAtEnd;
            }
        }
        result.peakByMinute[minute].raise(seen);
    };
    const auto play = [&](const Scenario& script) {
        ScenarioRunner runner(engine, script);
        const RunOutcome outcome = runner.run();
        if (outcome.exitCode != 0) {
            std::cerr << "soak: round " << result.rounds + 1 << ": " << outcome.message << '\n';
        }
        return outcome.exitCode == 0;
    };
    if (menu == plan.end() || !play(*menu)) {
        return false;
    }
    for (double roundStart = ticksToSeconds(engine.clock().unscaledTicks()); roundStart < kHourSeconds;) {
        for (const Scenario& script : round) {
            if (!play(script)) {
                return false;
            }
        }
        ++result.rounds;
        const double roundEnd = ticksToSeconds(engine.clock().unscaledTicks());
        result.longestRound = std::max(result.longestRound, roundEnd - roundStart);
        roundStart = roundEnd;
    }
    result.shown = counted[0];
    result.allocations = bench::allocationCount() - allocationsBefore;
    result.simulatedSeconds = ticksToSeconds(engine.clock().unscaledTicks());
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return true;
}

// ---- Figures ----

class Report {
public:
    /// One figure line, `name: VALUE UNIT (target <= LIMIT)`; a value above the limit is a miss.
    void atMost(const std::string& name, double value, const std::string& unit, double limit,
                const std::string& limitText) {
        std::printf("%s: %s %s (target <= %s)\n", name.c_str(), fmt::format("{:g}", value).c_str(),
                    unit.c_str(), limitText.c_str());
        if (value > limit && miss_.empty()) {
            miss_ = fmt::format("{} is {:g} {}, above its target of {}", name, value, unit, limitText);
        }
    }
    void shown(const std::string& name, double value, const std::string& unit) {
        std::printf("%s: %s %s\n", name.c_str(), fmt::format("{:g}", value).c_str(), unit.c_str());
    }
    [[nodiscard]] const std::string& miss() const noexcept { return miss_; }

private:
    std::string miss_; // the first miss
};

/// A counter's three figures: minute 1, the end, the most after minute 1; the end and the most may
/// exceed minute 1 by `slack`.
void counterFigures(Report& report, const Soak& soak, const std::string& name, long Counters::*counter,
                    const std::string& unit, long slack) {
    const long minute1 = soak.peakByMinute[1].*counter;
    long most = 0;
    for (int minute = 1; minute <= kMinutes; ++minute) {
        most = std::max(most, soak.peakByMinute[minute].*counter);
    }
    const long end = std::max(soak.peakByMinute[kMinutes - 1].*counter, soak.peakByMinute[kMinutes].*counter);
    const std::string limit = slack == 0 ? "minute-1" : fmt::format("minute-1 + {}", slack);
    report.shown("soak-" + name + "-minute-1", static_cast<double>(minute1), unit);
    report.atMost("soak-" + name + "-end", static_cast<double>(end), unit,
                  static_cast<double>(minute1 + slack), limit);
    report.atMost("soak-" + name + "-max", static_cast<double>(most), unit,
                  static_cast<double>(minute1 + slack), limit);
}

} // namespace
} // namespace furrow

int main(int, char** argv) {
    using namespace furrow;
    if (!bench::enterDataDirectory(argv[0])) {
        return 2;
    }
    setDataDirectory("data"); // the working directory is the one holding the data now
    std::vector<Scenario> scripts;
    if (!readAutopilotScripts("data/scripts", scripts)) {
        return 1;
    }
    Survey levels{};
    if (!surveyApart(scripts, levels)) {
        return 1;
    }
    const auto [level, score] = busiest(levels);
    for (int l = 1; l <= kLastLevel; ++l) {
        const Busyness& b = levels[l];
        std::printf("(level %2d: %d walkers, %d belts, %2d tweens at once, %d ads, %d downloads)\n", l,
                    b.walkers, b.belts, b.tweens, b.ads, b.downloads);
    }
    std::printf("(the busiest is level %d, score %.2f of 5)\n", level, score);

    Soak hour;
    if (!soak(scripts, level, hour)) {
        return 1;
    }
    Report report;
    std::printf("(the hour: %d rounds of level %d in %.1f simulated seconds; %d ads and promotions shown, %d "
                "downloads, %ld heap allocations)\n",
                hour.rounds, level, hour.simulatedSeconds, hour.shown.ads, hour.shown.downloads,
                hour.allocations);
    // The slack: what a round's rotating ads and promotions may hold beyond the rounds of minute 1;
    // a leak of one of each per round would pass it within a few minutes.
    counterFigures(report, hour, "live-objects", &Counters::objects, "count", 10);
    counterFigures(report, hour, "live-tweens", &Counters::tweens, "count", 2);
    counterFigures(report, hour, "pending-calls", &Counters::calls, "count", 2);
    counterFigures(report, hour, "running-routines", &Counters::routines, "count", 2);
    // The heap moves by a few blocks and a few hundred bytes with the moment of a frame it is read at.
    counterFigures(report, hour, "heap-blocks", &Counters::heapBlocks, "count", 64);
    counterFigures(report, hour, "heap", &Counters::heapKiB, "KiB", 64);
    // Resident memory also holds what the C libraries (curl, TLS, the loopback server's threads)
    // allocate themselves, which settles over the first few minutes; after that it stays flat, so
    // the second half hour is held to an eighth of the whole hour's bound.
    const auto mib = [](long kib) { return static_cast<double>(kib) / 1024; };
    report.shown("soak-resident-minute-1", mib(hour.residentAtMinute1), "MiB");
    report.shown("soak-resident-end", mib(hour.residentAtEnd), "MiB");
    report.atMost("soak-resident-growth", mib(hour.residentAtEnd - hour.residentAtMinute1), "MiB", 1, "1");
    report.atMost("soak-resident-growth-second-half", mib(hour.residentAtEnd - hour.residentAtHalfHour),
                  "MiB", 0.125, "0.125");
    // Each minute's peak holds a whole round only if no round is longer than a minute.
    report.atMost("soak-longest-round", hour.longestRound, "s", 60, "60");
    report.atMost("soak-wall", hour.wallSeconds, "s", 60, "60");
    if (!report.miss().empty()) {
        std::fprintf(stderr, "soak: %s\n", report.miss().c_str());
        return 1;
    }
    return 0;
}
