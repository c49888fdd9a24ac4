// `furrow play`: boots the build list's start scene and plays the game, either by the autopilot
// scripts of data/scripts/ or at a prompt that takes scenario-script commands one line at a time.
// `furrow play sandbox/NAME` plays one sandbox instead: data/scenes/sandbox/NAME.json by its script
// data/scripts/sandbox/NAME.scenario, with the same transcript.
#include "Autopilot.h"
#include "Commands.h"
#include "DataDirectory.h"
#include "ExitCode.h"
#include "Prompt.h"
#include "ScriptedScene.h"
#include "Transcript.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/script/Scenario.h"
#include "shell/Preferences.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace furrow {

namespace {

// The initialisers are the defaults: a field keeps its value when the command line leaves its
// option out. Parsing writes straight into these fields, and playGame reads them only afterwards.
struct PlayOptions {
    std::string sandbox; // "sandbox/NAME", or empty for the whole game
    bool list = false;
    bool autopilot = false;
    std::string prefs;
    bool fresh = false;
    std::string scripts; // default: the data directory's scripts/
    int fps = 60;
    bool development = false;
    std::uint32_t seed = 12345;
    std::string promoHost; // empty: data/feeds/ served on the loopback
    double maxSeconds = kDefaultMaxSeconds;
};

/// The store the game's progress goes to. --fresh without --prefs plays on a store in memory so
/// that a demonstration never wipes the player's own progress.
std::unique_ptr<PreferenceStore> openStore(const PlayOptions& options) {
    if (options.prefs.empty() && options.fresh) {
        return PreferenceStore::inMemory();
    }
    auto store = std::make_unique<PreferenceStore>(
        options.prefs.empty() ? PreferenceStore::defaultPath() : std::filesystem::path(options.prefs));
    // The named file is emptied and saved before the engine exists, so it is already cleared if a
    // later step, such as loading the start scene, ends the run with exit 2.
    if (options.fresh) {
        store->DeleteAll();
        store->Save();
    }
    return store;
}

std::filesystem::path sandboxScenes() {
    return dataDirectory() / "scenes" / "sandbox";
}

std::filesystem::path sandboxScripts() {
    return dataDirectory() / "scripts" / "sandbox";
}

/// Every sandbox by name: the scenes of data/scenes/sandbox/, in name order.
std::vector<std::string> sandboxNames() {
    std::vector<std::string> names;
    std::error_code error;
    // Given an error_code, the iterator of a folder that cannot be opened equals the end iterator:
    // the loop does not run and the list comes back empty.
    for (const auto& entry : std::filesystem::directory_iterator(sandboxScenes(), error)) {
        // A folder called x.json is passed over. stem() drops only the last extension, so a.b.json
        // is listed as a.b, the name that leads back to the same file once .json is added.
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    // Directory iteration has no specified order; sorting makes the listing the same from run to
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

/// The one-line description the sandbox's scene gives, or what keeps it from giving one.
std::string sandboxDescription(const std::string& name) {
    std::string error;
    const std::optional<nlohmann::json> scene = readJsonFile(sandboxScenes() / (name + ".json"), error);
    if (!scene) {
        return "(unreadable: " + error + ")";
    }
    // A top-level array or number has no members, so it takes end() and shares the answer for a
    // missing description. The is_string() test must come before get<std::string>(), which throws
    // on any other type.
    const auto description = scene->is_object() ? scene->find("description") : scene->end();
    if (description == scene->end() || !description->is_string()) {
        return "(no description)";
    }
    return description->get<std::string>();
}

int listSandboxes() {
    // A missing folder points to the wrong data directory and is bad input, while a folder without
    // scenes is a valid, empty list and exits with exitOk.
    if (!std::filesystem::is_directory(sandboxScenes())) {
        std::cerr << "furrow play --list: no folder " << sandboxScenes().string()
                  << "; name the data directory with --data DIR\n";
        return exitBadInput;
    }
    const std::vector<std::string> names = sandboxNames();
    if (names.empty()) {
        std::cout << "no sandboxes in " << sandboxScenes().string() << '\n';
    }
    // The longest name sets the column of the descriptions. With "ox" and "plough" widest is 6:
    // "ox" gets 6 - 2 + 2 = 6 spaces and "plough" gets 2. No name is longer than widest, so the
    // unsigned subtraction cannot wrap.
    std::size_t widest = 0;
    for (const std::string& name : names) {
        widest = std::max(widest, name.size());
    }
    for (const std::string& name : names) {
        // Only the presence of the script is looked at here; it is read when the sandbox is
        // played.
        const bool scripted = std::filesystem::is_regular_file(sandboxScripts() / (name + ".scenario"));
        std::cout << "sandbox/" << name << std::string(widest - name.size() + 2, ' ')
                  << sandboxDescription(name) << (scripted ? "" : " (no script)") << '\n';
    }
    return exitOk;
}

/// The NAME of "sandbox/NAME": a plain file name, so the argument cannot reach outside the folder.
std::optional<std::string> sandboxName(const std::string& argument) {
    constexpr std::string_view prefix = "sandbox/";
    if (!argument.starts_with(prefix)) {
        return std::nullopt;
    }
    const std::string name = argument.substr(prefix.size());
    // "sandbox/rain" gives rain, while "sandbox/", "sandbox/.." and "sandbox/a/b" give nothing. A
    // NUL is refused as well, because the system's file calls would take the path to end there.
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
    return plain ? std::optional(name) : std::nullopt;
}

int playSandbox(const PlayOptions& options) {
    const std::optional<std::string> name = sandboxName(options.sandbox);
    if (!name) {
        std::cerr << "furrow play: \"" << options.sandbox
                  << "\" is not a sandbox; write sandbox/NAME (see furrow play --list)\n";
        return exitBadInput;
    }
    const std::filesystem::path scene = sandboxScenes() / (*name + ".json");
    const std::filesystem::path script = sandboxScripts() / (*name + ".scenario");
    // Tested before the script is read, so a mistyped name is reported as a missing scene and not
    // as a missing script.
    if (!std::filesystem::is_regular_file(scene)) {
        std::cerr << scene.string() << ": no such sandbox scene (see furrow play --list)\n";
        return exitBadInput;
    }
    const std::optional<Scenario> scenario = readScenarioFile(script);
    if (!scenario) {
        return exitBadInput;
    }
    if (!scenario->scene.empty()) {
        std::cerr << script.string() << ":" << scenario->sceneLine
                  << ": a sandbox script plays on its own scene; it names no scene\n";
        return exitBadInput;
    }
    // A sandbox is a bench, not the player's game: without --prefs it plays on a store in memory.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    // With a path given, openStore cannot take its in-memory branch: it opens the named file, and
    // --fresh empties that file. Without --prefs, --fresh changes nothing here, since the store in
    // memory is already empty.
    if (!options.prefs.empty()) {
        store = openStore(options);
    }
    // The order of these locals matters because they are destroyed in reverse: the sink goes
    // before the transcript and the engine's logger it was built on, and the store's scope
    // outlasts the engine. playGame declares them in the same order.
    PreferenceStore::SharedScope prefs(std::move(store));
    Engine engine(EngineSettings{options.fps, options.seed});
    Transcript transcript(std::cout);
    const AttachedTraceSink printed(engine.logger(), transcript);
    if (!setUpGameRun(engine, options.maxSeconds, options.development, options.promoHost)) {
        return exitBadInput;
    }
    // The scene is passed by its file path; it needs no entry in the build list, unlike the start
    // scene of playGame.
    return playScriptOnScene(engine, scene.string(), *scenario);
}

int playGame(const PlayOptions& options) {
    if (options.list) {
        return listSandboxes();
    }
    if (!options.sandbox.empty()) {
        return playSandbox(options);
    }
    // Input from a pipe or a file selects the autopilot even without --autopilot, so the prompt
    // runs only when standard input is a terminal.
    const bool autopilot = options.autopilot || isatty(STDIN_FILENO) == 0;
    std::vector<Scenario> scripts;
    const std::filesystem::path scriptDir =
        options.scripts.empty() ? dataDirectory() / "scripts" : std::filesystem::path(options.scripts);
    // Scripts are read before the store is opened, so an unreadable one ends the run before
    // --fresh can empty the preference file. At the prompt the && stops early and the script
    // directory is not touched.
    if (autopilot && !readAutopilotScripts(scriptDir, scripts)) {
        return exitBadInput;
    }
    std::error_code error; // a path the system cannot even look at (too long) is no directory
    // Must stay ahead of openStore, which would otherwise be handed the directory as its
    // preference file.
    if (!options.prefs.empty() && std::filesystem::is_directory(options.prefs, error)) {
        std::cerr << options.prefs << ": is a directory, not a preference file\n";
        return exitBadInput;
    }
    PreferenceStore::SharedScope store(openStore(options));

    Engine engine(EngineSettings{options.fps, options.seed});
    Transcript transcript(std::cout);
    const AttachedTraceSink printed(engine.logger(), transcript);
    if (!setUpGameRun(engine, options.maxSeconds, options.development, options.promoHost)) {
        return exitBadInput;
    }
    SceneManager& scenes = engine.service<SceneManager>();
    // Index 0 is the start scene; a null pointer means that the list has no such entry, so it is
    // tested before *start is used.
    const std::string* start = scenes.buildList().nameAt(0);
    if (start == nullptr) {
        std::cerr << "the build list names no start scene (index 0)\n";
        return exitBadInput;
    }
    std::vector<std::string> problems;
    const bool loaded = scenes.loadNow(*start, problems);
    // Starts as the failure code, so a scene that does not load prints its problems and returns
    // exitBadInput; only a loaded scene lets the autopilot or the prompt replace it.
    int code = exitBadInput;
    if (!loaded) {
        for (const std::string& problem : problems) {
            std::cerr << problem << '\n';
        }
    } else {
        code = autopilot ? runAutopilot(engine, scripts) : runPrompt(engine);
    }
    return code;
}

} // namespace

void addPlayCommand(CLI::App& app, int& exitCode) {
    // The options must outlive this function, because parsing happens after it returns and writes
    // through references to these fields. The copy of the pointer in the callback keeps them
    // alive.
    auto options = std::make_shared<PlayOptions>();
    CLI::App* play = app.add_subcommand(
        "play", "Boot the start scene and play: by the autopilot scripts (the default when standard "
                "input is not a terminal) or at a prompt that takes scenario-script commands. Prints a "
                "time-stamped transcript. `furrow play sandbox/NAME` plays one sandbox scene by its "
                "script instead. Exit 1 when an autopilot check fails, 2 on bad input.");
    CLI::Option* sandbox = play->add_option(
        "SANDBOX", options->sandbox,
        "sandbox/NAME: play DATA/scenes/sandbox/NAME.json by DATA/scripts/sandbox/NAME.scenario");
    CLI::Option* list = play->add_flag("--list", options->list, "List the sandboxes and stop");
    CLI::Option* autopilot =
        play->add_flag("--autopilot", options->autopilot, "Play the scripts of --scripts in name order");
    CLI::Option* scripts =
        play->add_option("--scripts", options->scripts,
                         "Directory of the autopilot's .scenario scripts (default: DATA/scripts)");
    // Each of these would be ignored by the other: said at once instead (exit 2).
    list->excludes(sandbox)->excludes(autopilot)->excludes(scripts);
    // excludes() returns the option it is called on, so each chain adds to the exclusions of its
    // first option. --autopilot and --scripts are not paired and may be given together.
    sandbox->excludes(autopilot)->excludes(scripts);
    play->add_option("--prefs", options->prefs,
                     "Preference file (default: " + PreferenceStore::defaultPath().string() + ")");
    play->add_flag("--fresh", options->fresh,
                   "Start from an empty store (with --prefs the file is emptied; without it the game plays "
                   "on a store in memory and leaves the default file alone)");
    // The range turns away zero and negative rates during parsing, so the engine is given a rate
    // of at least 1.
    play->add_option("--fps", options->fps, "Frames per simulated second")->check(CLI::Range(1, 1000));
    play->add_flag("--development", options->development, "Run as a development build");
    play->add_option("--seed", options->seed, "Seed of the engine's random numbers");
    play->add_option("--promo-host", options->promoHost,
                     "Promotion server (http://HOST[:PORT]) to fetch the feeds from; by default data/feeds/ "
                     "is served on the loopback under the feeds' own host name");
    play->add_option("--max-seconds", options->maxSeconds,
                     "Simulated seconds the game may reach; past them it stops with exit 2")
        ->check(finiteRange(0.0, 1e9))
        ->capture_default_str();
    // Runs once parsing has filled the options. exitCode is held by reference, so the caller's
    // variable must still exist when the command line is parsed.
    play->callback([options, &exitCode] { exitCode = playGame(*options); });
}

} // namespace furrow
