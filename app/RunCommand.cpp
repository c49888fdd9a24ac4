// `furrow run`: loads a scene, plays a scenario script against it and prints the trace.
#include "Commands.h"
#include "DataDirectory.h"
#include "ExitCode.h"
#include "ScriptedScene.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/script/Scenario.h"
#include "platform/script/ScenarioRunner.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

namespace furrow {

namespace {

// What the command line fills in. The values here are the defaults that hold when an option is not
// given, and an empty string means that it was not.
struct RunOptions {
    std::string scene;
    std::string script;
    std::string trace;
    std::string prefs;
    // Has an effect only together with `prefs`.
    bool fresh = false;
    int fps = 60;
    bool development = false;
    std::uint32_t seed = 12345;
    std::string promoHost; // empty: data/feeds/ served on the loopback
    double maxSeconds = kDefaultMaxSeconds;
};

// Sets up the store, the engine and the trace in that order, plays the script, then writes the
// trace. Bad input found before the script plays returns at once and writes no trace.
int runScenario(const RunOptions& options) {
    std::error_code ec;
    // The overload with an error code does not throw. A path that does not exist is no directory,
    // so it passes on to the store.
    if (!options.prefs.empty() && std::filesystem::is_directory(options.prefs, ec)) {
        std::cerr << options.prefs << ": is a directory, not a preference file\n";
        return exitBadInput;
    }
    const std::optional<Scenario> scenario = readScenarioFile(options.script);
    if (!scenario) {
        return exitBadInput;
    }

    // A script is a try-out, not the player's game: without --prefs it plays on a store in memory,
    // so running one never changes the player's own progress.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    // The store in memory is replaced only when a file was named, and DeleteAll sits inside this
    // branch, so --fresh alone clears nothing.
    if (!options.prefs.empty()) {
        store = std::make_unique<PreferenceStore>(options.prefs);
        if (options.fresh) {
            store->DeleteAll();
        }
    }
    // Declared before the engine and so destroyed after it: the shared store is still there while
    // the engine is torn down.
    const PreferenceStore::SharedScope prefsScope(std::move(store));

    Engine engine(EngineSettings{options.fps, options.seed});
    TraceRecorder trace;
    // Attached before the set-up below, so what that logs is recorded too. It is an optional so
    // that it can be detached before the engine goes, and it comes after `trace` so that the sink
    // it refers to outlives it.
    std::optional<AttachedTraceSink> recorded(std::in_place, engine.logger(), trace);
    if (!setUpGameRun(engine, options.maxSeconds, options.development, options.promoHost)) {
        return exitBadInput;
    }

    // The command line wins over the script's `scene` line, and build index 0 is used when both
    // are empty.
    std::string scene = !options.scene.empty() ? options.scene : scenario->scene;
    if (scene.empty()) {
        const std::string* start = engine.service<SceneManager>().buildList().nameAt(0);
        if (start == nullptr) {
            std::cerr << options.script
                      << ": no scene named (with `scene NAME` or on the command line) and the "
                      << "build list has no start scene\n";
            return exitBadInput;
        }
        scene = *start;
    }
    // Kept rather than returned, so a script that fails still gets its trace printed.
    const int code = playScriptOnScene(engine, scene, *scenario);
    recorded.reset(); // the trace is the run's: what the engine's teardown logs is not in it

    std::ofstream traceFile;
    if (!options.trace.empty()) {
        // Opened only now, after the run: a run that stopped earlier on bad input leaves an
        // existing trace file as it was, since opening truncates it.
        traceFile.open(options.trace, std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            std::cerr << options.trace << ": cannot be written\n";
            return exitBadInput;
        }
    }
    std::ostream& out = options.trace.empty() ? std::cout : traceFile;
    for (const TraceEvent& event : trace.events()) {
        out << formatTraceLine(event) << '\n';
    }
    // Writes are buffered, so a full disk may show only here. The flush also reports a failure of
    // the writes before it, and exit code 2 then replaces the script's own code.
    if (!options.trace.empty() && !traceFile.flush()) {
        std::cerr << options.trace << ": cannot be written\n";
        return exitBadInput;
    }
    return code;
}

} // namespace

// Registers the subcommand; nothing runs until the parser calls the callback. `exitCode` is
// captured by reference, so it must still exist then.
void addRunCommand(CLI::App& app, int& exitCode) {
    // Shared, because the parser writes through references to these fields and the callback reads
    // them after this function has returned; the callback's copy keeps them alive.
    auto options = std::make_shared<RunOptions>();
    CLI::App* run =
        app.add_subcommand("run", "Load a scene, play a scenario script against it and print the trace. "
                                  "Exit 0 when every expectation holds, 1 when one fails, 2 on bad "
                                  "input.");
    run->add_option("SCENE", options->scene,
                    "Scene name or .json file (default: the script's `scene` line, else build index 0)");
    run->add_option("--script", options->script, "Scenario script (the language: docs/scenarios.md)")
        ->required();
    run->add_option("--trace", options->trace, "Write the trace to this file instead of standard output");
    run->add_option("--prefs", options->prefs,
                    "Preference file to play on (default: a store in memory, empty at the start, so the "
                    "player's own progress is never touched)");
    run->add_flag("--fresh", options->fresh,
                  "With --prefs, empty that file first (without --prefs the store starts empty anyway)");
    // Zero is refused along with negative rates, so the engine gets at least one frame per second.
    run->add_option("--fps", options->fps, "Frames per simulated second")->check(CLI::Range(1, 1000));
    run->add_flag("--development", options->development, "Run as a development build");
    run->add_option("--seed", options->seed, "Seed of the engine's random numbers");
    run->add_option("--promo-host", options->promoHost,
                    "Promotion server (http://HOST[:PORT]) to fetch the feeds from; by default data/feeds/ "
                    "is served on the loopback under the feeds' own host name");
    run->add_option("--max-seconds", options->maxSeconds,
                    "Simulated seconds the run may reach; past them it stops with exit 2")
        ->check(finiteRange(0.0, 1e9))
        ->capture_default_str();
    run->callback([options, &exitCode] { exitCode = runScenario(*options); });
}

} // namespace furrow
