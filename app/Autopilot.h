#pragma once
// The autopilot of `furrow play`: reads the scripts of a directory and plays them, in name order, on
// one running game (see AutopilotPlan.h for which of them a run plays).

#include "platform/script/Scenario.h"

#include <filesystem>
#include <vector>

namespace furrow {

class Engine;

/// The `.scenario` scripts of `dir` in name order; false (with the reason on standard error) when
/// one cannot be read or parsed, or names a scene, so nothing is played from a broken set.
bool readAutopilotScripts(const std::filesystem::path& dir, std::vector<Scenario>& scripts);

/// Plays the scripts from the first level not yet completed on the running game; the exit code of
/// the first script that fails (its message on standard error), else 0.
int runAutopilot(Engine& engine, const std::vector<Scenario>& scripts);

/// Whether the game asked to quit.
[[nodiscard]] bool quitRequested(const Engine& engine);

} // namespace furrow
