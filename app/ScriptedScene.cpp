/*
 * Reads a scenario script into memory and plays it on an engine, turning failures into messages on
 * standard error and an exit code. One runner plays the script in two parts with the scene load
 * between them, so the prelude can set things up before any object of the scene exists. A failed
 * part ends the play there.
 */
#include "ScriptedScene.h"

#include "ExitCode.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/script/ScenarioRunner.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace furrow {

std::optional<Scenario> readScenarioFile(const std::filesystem::path& file) {
    // With an error code the check does not throw; a missing path counts as no directory and is
    // reported by the open below.
    std::error_code ec;
    // A directory opens as an empty stream and would read as a script with no steps.
    if (std::filesystem::is_directory(file, ec)) {
        std::cerr << file.string() << ": is a directory, not a scenario script\n";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << file.string() << ": cannot be read\n";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto scenario = parseScenario(text.str(), file.string(), error);
    if (!scenario) {
        std::cerr << error << '\n';
    }
    return scenario;
}

int playScriptOnScene(Engine& engine, const std::string& scene, const Scenario& scenario) {
    SceneManager& scenes = engine.service<SceneManager>();
    if (scene.ends_with(".json")) {
        // Other scenes next to a scene file can be loaded by name, after the game's own.
        scenes.setSceneDirectories({"data/scenes", std::filesystem::path(scene).parent_path()});
    }
    ScenarioRunner runner(engine, scenario);
    RunOutcome outcome = runner.runPrelude();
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
        // Flushing first keeps the game's buffered output ahead of the failure message when both
        // streams share a terminal.
        std::cout.flush();
        std::cerr << outcome.message << '\n';
    }
    return outcome.exitCode;
}

} // namespace furrow
