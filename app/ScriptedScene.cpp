/*
 * Reads a scenario script, prepares an engine for the game and plays the script on a scene. The
 * engine set-up comes first, as it sets the time limit and scene folders under which the playing
 * happens. Problems go to standard error, and callers get an empty result, false or an exit code.
 */
#include "ScriptedScene.h"

#include "DataDirectory.h"
#include "ExitCode.h"
#include "PromotionFeeds.h"

#include "platform/app/Application.h"
#include "platform/core/BoundedFile.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/script/ScenarioRunner.h"

#include <iostream>

namespace furrow {

std::optional<Scenario> readScenarioFile(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text = readBoundedFile(file, kLargestScript, "scenario script", error);
    if (!text) {
        std::cerr << error << '\n';
        return std::nullopt;
    }
    // The file name goes along so that the parser can put it in its messages.
    auto scenario = parseScenario(*text, file.string(), error);
    if (!scenario) {
        std::cerr << error << '\n';
    }
    return scenario;
}

bool setUpGameRun(Engine& engine, double maxSeconds, bool development, const std::string& promoHost) {
    engine.setTimeLimit(maxSeconds);
    engine.service<SceneManager>().setSceneDirectories({dataDirectory() / "scenes"});
    engine.service<Application>().setDevelopmentBuild(development);
    return setUpPromotionServer(engine, promoHost);
}

int playScriptOnScene(Engine& engine, const std::string& scene, const Scenario& scenario) {
    SceneManager& scenes = engine.service<SceneManager>();
    if (scene.ends_with(".json")) {
        // Other scenes next to a scene file can be loaded by name, after the game's own.
        scenes.setSceneDirectories({dataDirectory() / "scenes", std::filesystem::path(scene).parent_path()});
    }
    // One runner plays both halves: the prelude before the scene loads, so its set-up is in place
    // by then, and the rest after.
    ScenarioRunner runner(engine, scenario);
    RunOutcome outcome = runner.runPrelude();
    // A failed prelude skips the load and goes straight to the message below.
    if (outcome.exitCode == exitOk) {
        std::vector<std::string> problems;
        if (!scenes.loadNow(scene, problems)) {
            for (const std::string& problem : problems) {
                std::cerr << problem << '\n';
            }
            return exitBadInput;
        }
        outcome = runner.run();
    }
    if (outcome.exitCode != exitOk) {
        // Flushed first so that earlier output appears ahead of the message when both streams
        // share a terminal.
        std::cout.flush();
        std::cerr << outcome.message << '\n';
    }
    return outcome.exitCode;
}

} // namespace furrow
