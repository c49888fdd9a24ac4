/*
 * Collects the scenarios of a directory into an ordered list, then plays them one after another on
 * the same engine, so each script starts from the state the previous one left. The caller reads
 * the whole list first and hands it to the player, which narrows it by the stored level progress.
 * Play ends at the first failing script or once the game asks to quit.
 */
#include "Autopilot.h"

#include "AutopilotPlan.h"
#include "ExitCode.h"
#include "ScriptedScene.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/script/ScenarioRunner.h"
#include "shell/Preferences.h"

#include <algorithm>
#include <iostream>

namespace furrow {

bool readAutopilotScripts(const std::filesystem::path& dir, std::vector<Scenario>& scripts) {
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        std::cerr << dir.string() << ": no such directory of autopilot scripts\n";
        return false;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".scenario") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order, so sorting is what puts "00-menu.scenario" ahead
    // of "01-plough.scenario".
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::cerr << dir.string() << ": holds no .scenario scripts for the autopilot\n";
        return false;
    }
    for (const auto& file : files) {
        std::optional<Scenario> scenario = readScenarioFile(file);
        if (!scenario) {
            return false;
        }
        if (!scenario->scene.empty()) {
            std::cerr << file.string() << ":" << scenario->sceneLine
                      << ": an autopilot script plays on from the scene the game is in; it names no scene\n";
            return false;
        }
        scripts.push_back(std::move(*scenario));
    }
    return true;
}

bool quitRequested(const Engine& engine) {
    const Application* app = engine.findService<Application>();
    // An engine without an Application service counts as one that has not asked to quit.
    return app != nullptr && app->quitRequested();
}

int runAutopilot(Engine& engine, const std::vector<Scenario>& scripts) {
    const int unlocked = Preferences::Instance().LevelUnlock();
    const int firstLevel = firstLevelToPlay(unlocked);
    if (unlocked > 1) {
        // With 4 stored, levels 1-3 are reported as completed; with 13, the minimum keeps the
        // range at 1-12.
        engine.trace("runner", fmt::format("plays on from level {} (levels 1-{} completed)", firstLevel,
                                           std::min(unlocked - 1, kLastLevel)));
    }
    for (const Scenario& script : scriptsFrom(scripts, firstLevel)) {
        engine.trace("runner", fmt::format("plays {}", script.file));
        RunOutcome outcome;
        {
            // The runner is destroyed at the end of this block, before the outcome is handled or
            // the next script's runner is made.
            ScenarioRunner runner(engine, script);
            outcome = runner.run();
        }
        if (outcome.exitCode != exitOk) {
            std::cout.flush();
            std::cerr << outcome.message << '\n';
            return outcome.exitCode;
        }
        // A quit is a normal end: the remaining scripts are skipped and the result is still
        // exitOk.
        if (quitRequested(engine)) {
            break;
        }
    }
    engine.trace("runner", "done");
    return exitOk;
}

} // namespace furrow
