// `furrow view [SCENE | sandbox/NAME]`: runs the game at real time (or faster) and serves a page on
// 127.0.0.1 that draws it live, takes a person's touches and records them as a scenario script.
#include "Commands.h"
#include "DataDirectory.h"
#include "ExitCode.h"
#include "PromotionFeeds.h"
#include "ScriptedScene.h"
#include "ViewServer.h"
#include "ViewerFrame.h"

#include "platform/core/BoundedFile.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/script/Scenario.h"
#include "platform/script/ScenarioRunner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

namespace furrow {

namespace {

// What the command line fills in. An empty string means the option was not given, and view() then
// picks the fallback.
struct ViewOptions {
    std::string scene;
    std::string script;
    std::string record;
    std::string trace;
    std::string prefs;
    std::string promoHost; // empty: data/feeds/ served on the loopback, as under furrow run
    std::string page;      // empty: viewer/page beside the data directory
    std::string three;     // empty: viewer/node_modules/three/build beside the data directory
    double speed = 1;
    int port = 8080;
    bool fresh = false;
    std::uint32_t seed = 12345;
};

// The one thing the signal handler touches. The watcher thread in view() polls it.
std::atomic<bool> interrupted{false};

// Sets the flag and no more, as little else may be done inside a signal handler; quitting the link
// is left to the watcher.
extern "C" void onInterrupt(int) {
    interrupted = true;
}

/// The scene file or name `furrow view` was given: "sandbox/NAME" is a sandbox scene file.
std::optional<std::string> sceneArgument(const ViewOptions& options, std::string& error) {
    constexpr std::string_view prefix = "sandbox/";
    // Any other argument is passed through as it is, also an empty one, which view() fills in
    // later.
    if (!options.scene.starts_with(prefix)) {
        return options.scene;
    }
    const std::string name = options.scene.substr(prefix.size());
    const std::filesystem::path file = dataDirectory() / "scenes" / "sandbox" / (name + ".json");
    // The name must be a single file name: "ramp" gives scenes/sandbox/ramp.json, while "a/b" and
    // ".." are refused, so it cannot lead out of the sandbox folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == ".." ||
        !std::filesystem::is_regular_file(file)) {
        error = "furrow view: \"" + options.scene + "\" is not a sandbox (see furrow play --list)";
        return std::nullopt;
    }
    return file.string();
}

// Clears the store only when a file was named; the one in memory starts empty anyway.
std::unique_ptr<PreferenceStore> openStore(const ViewOptions& options) {
    if (!options.prefs.empty()) {
        auto store = std::make_unique<PreferenceStore>(options.prefs);
        if (options.fresh) {
            store->DeleteAll();
        }
        return store;
    }
    return PreferenceStore::inMemory();
}

// Checks the input and reads the files first, then starts the engine, the server and the watcher,
// plays the script, and keeps running frames until someone quits. The shutdown at the end depends
// on its order.
int view(const ViewOptions& options) {
    std::string error;
    std::optional<std::string> scene = sceneArgument(options, error);
    if (!scene) {
        std::cerr << error << '\n';
        return exitBadInput;
    }
    std::optional<Scenario> scenario;
    std::string recordStart;
    if (!options.script.empty()) {
        scenario = readScenarioFile(options.script);
        if (!scenario) {
            return exitBadInput;
        }
        if (!options.record.empty()) {
            // The recording is the script as it is (so its steps keep their line numbers in the
            // trace) followed by the person's touches after it: it replays the script's scene.
            if (!options.scene.empty() && *scene != scenario->scene) {
                std::cerr << "furrow view: with --record and --script the scene is the script's (a recording "
                             "replays the script's own `scene` line); name it there instead of \""
                          << options.scene << "\"\n";
                return exitBadInput;
            }
            // Read a second time as plain text, because the recording has to begin with the
            // script's own lines and not with its parsed steps.
            const std::optional<std::string> text =
                readBoundedFile(options.script, kLargestScript, "scenario script", error);
            if (!text) {
                std::cerr << error << '\n';
                return exitBadInput;
            }
            recordStart = *text;
            // Without this, a script whose last line has no line break would run into the comment
            // added next, and that step would change on replay.
            if (!recordStart.empty() && !recordStart.ends_with('\n')) {
                recordStart += '\n';
            }
            recordStart +=
                "# Recorded by furrow view after the script above: replay with `furrow run --script "
                "FILE --fresh`.\n";
        }
    } else {
        // No script: the page alone plays.
        scenario.emplace();
        // An empty scenario still goes through the same playing code below; it just has no steps.
        scenario->file = "(no script)";
    }
    // The page lives in the source tree beside the data (which the build links next to the program).
    std::error_code ec;
    // Links are resolved before taking the parent: if build/data links to src/data, this gives
    // src/viewer and not build/viewer.
    const std::filesystem::path viewerFiles =
        std::filesystem::weakly_canonical(dataDirectory(), ec).parent_path() / "viewer";
    const auto page = ViewServer::readPage(options.page.empty() ? viewerFiles / "page"
                                                                : std::filesystem::path(options.page),
                                           options.three.empty() ? viewerFiles / "node_modules/three/build"
                                                                 : std::filesystem::path(options.three),
                                           error);
    if (!page) {
        std::cerr << error << '\n';
        return exitBadInput;
    }
    std::ofstream record;
    if (!options.record.empty()) {
        // Truncates the file, so it comes after the script was read into `recordStart` and after
        // the page was found: a recording may replace its own script, and a missing page leaves an
        // old recording alone.
        record.open(options.record, std::ios::binary | std::ios::trunc);
        if (!record) {
            std::cerr << options.record << ": cannot be written\n";
            return exitBadInput;
        }
    }
    std::ofstream traceFile;
    if (!options.trace.empty()) {
        traceFile.open(options.trace, std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            std::cerr << options.trace << ": cannot be written\n";
            return exitBadInput;
        }
    }

    // Declared before the engine so that the shared store outlives it.
    PreferenceStore::SharedScope prefsScope(openStore(options));
    Engine engine(EngineSettings{60, options.seed});
    TraceRecorder trace;
    std::optional<AttachedTraceSink> recorded(std::in_place, engine.logger(), trace);
    if (!setUpPromotionServer(engine, options.promoHost)) {
        return exitBadInput;
    }
    // The scene is settled in steps: the argument, then the script's `scene` line, then build
    // index 0. It stays empty when the build list is empty too.
    if (scene->empty()) {
        scene = scenario->scene;
    }
    if (scene->empty()) {
        const std::string* start = engine.service<SceneManager>().buildList().nameAt(0);
        scene = start != nullptr ? *start : "";
    }

    ViewLink link(options.speed);
    ViewServer server(link, *page);
    // Returns the port really in use, which differs from the option when that is 0; the address
    // printed below needs this one.
    const std::optional<int> port = server.start(options.port);
    if (!port) {
        std::cerr << "furrow view: cannot listen on 127.0.0.1:" << options.port << '\n';
        return exitBadInput;
    }
    // With --record and --script the text is never empty here, as the closing comment was added.
    // Otherwise the recording opens with a `scene` line naming the scene settled above, so a
    // replay does not depend on the defaults.
    if (recordStart.empty()) {
        recordStart = "# Recorded by furrow view: replay with `furrow run --script FILE --fresh`.\nscene " +
                      *scene + '\n';
    }
    // Attached before any scene is played. A null record means that nothing is written.
    engine.service<ViewerFrame>().attach(link, record.is_open() ? &record : nullptr, recordStart);
    // std::endl flushes, so the address shows at once even when standard output is a pipe.
    std::cout << "furrow view: http://127.0.0.1:" << *port << "/" << std::endl;

    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    // A signal ends the run even while the page holds it paused: the watcher quits the link,
    // which wakes the paused frame.
    std::atomic<bool> ended{false};
    // Looks every 50 ms and ends on either condition: the link quitting, or `ended` set by the
    // shutdown below.
    std::thread watcher([&] {
        while (!ended && !link.quitting()) {
            if (interrupted) {
                link.quit();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    ViewerFrame& viewer = engine.service<ViewerFrame>();
    const bool scripted = !options.script.empty();
    viewer.setScriptRunning(scripted);
    // Returns once the script has played; without one it just loads the scene and plays no steps.
    const int code = playScriptOnScene(engine, *scene, *scenario);
    if (scripted) {
        viewer.setScriptRunning(false);
        if (code != exitOk) {
            // A replay stops where the script failed: what the person does after it is not recorded.
            viewer.stopRecording("The script failed here; furrow view recorded nothing after it.");
        }
    }
    // The game goes on after the script until the page or a signal ends it.
    while (code != exitBadInput && !link.quitting()) {
        // Taken before each frame, in the same order every time round.
        viewer.takeInput();
        engine.runFrame();
    }
    viewer.finishRecording();
    // The loop may have been skipped with the link still open, so it is quit here in any case.
    link.quit();
    ended = true;
    // Must come before the thread object is destroyed: destroying one still joinable ends the
    // program. It waits at most about one sleep of the watcher.
    watcher.join();
    server.stop();
    // Detached before the trace is printed, so what the engine logs while it is torn down is not
    // recorded.
    recorded.reset();
    std::ostream& out = options.trace.empty() ? std::cout : traceFile;
    for (const TraceEvent& event : trace.events()) {
        out << formatTraceLine(event) << '\n';
    }
    // The script's code, whatever ended the view; a run without a script that loaded its scene
    // gives 0.
    return code;
}

} // namespace

// Registers the subcommand. The options are shared with the callback because the parser fills them
// in after this function has returned, and `exitCode` must live until then.
void addViewCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<ViewOptions>();
    CLI::App* command = app.add_subcommand(
        "view", "Run the game at real time and serve a page on 127.0.0.1 that draws it live: the world from "
                "the main camera, the UI over it, the transcript beside it, a pause / step / speed bar. A "
                "click or touch on the page is a finger's; --record writes them as a scenario script that "
                "`furrow run --fresh` replays to the same trace. Ends on the page's Quit or Ctrl-C, then "
                "prints the trace.");
    command->add_option("SCENE", options->scene,
                        "Scene name, .json file or sandbox/NAME (default: the script's, else build index 0)");
    command->add_option("--script", options->script, "Scenario script to play while the page watches");
    // The range keeps out zero and negative speeds as well as values that are not finite.
    command->add_option("--speed", options->speed, "Times real time")->check(finiteRange(0.125, 16.0));
    command->add_option("--port", options->port, "Port on 127.0.0.1 (0: any free port)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    command->add_option(
        "--record", options->record,
        "Write the page's touches to this scenario script (with --script: the script, then the "
        "touches after it)");
    command->add_option("--trace", options->trace, "Write the trace to this file instead of standard output");
    command->add_option("--prefs", options->prefs, "Preference file (default: a store in memory)");
    command->add_flag("--fresh", options->fresh, "With --prefs: clear that file first");
    command->add_option("--seed", options->seed, "Seed of the engine's random numbers");
    command->add_option(
        "--promo-host", options->promoHost,
        "Promotion server (http://HOST[:PORT]) to fetch the feeds from; by default data/feeds/ "
        "is served on the loopback under the feeds' own host name");
    command->add_option("--page", options->page, "Folder of the page's files (default: viewer/page)");
    command->add_option("--three", options->three,
                        "Folder of three.js's build (default: viewer/node_modules/three/build)");
    command->callback([options, &exitCode] { exitCode = view(*options); });
}

} // namespace furrow
