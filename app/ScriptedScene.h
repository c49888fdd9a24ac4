#pragma once
// What `furrow run` and `furrow play sandbox/NAME` share: reading a scenario script and playing it
// on a scene loaded from a file or by name.

#include "platform/script/Scenario.h"

#include <filesystem>
#include <optional>
#include <string>

namespace furrow {

class Engine;

/// The simulated time a run may reach unless `--max-seconds` says otherwise: ten hours of game time,
/// where playing all twelve levels takes minutes.
inline constexpr double kDefaultMaxSeconds = 36000;

/// The largest script read: far above any script written (a few KB), so that a runaway file costs
/// little memory.
inline constexpr std::size_t kLargestScript = 1u << 20;

/// The parsed script (a regular file of at most kLargestScript bytes); nullopt, with the reason on standard
/// error, when it cannot be read or parsed.
[[nodiscard]] std::optional<Scenario> readScenarioFile(const std::filesystem::path& file);

/// What every command that plays the game sets up on its engine: the simulated seconds it may reach,
/// the scenes of data/, the build kind and the promotion server (`promoHost` as setUpPromotionServer
/// takes it). False, with the reason on standard error, when the server cannot be set up.
[[nodiscard]] bool setUpGameRun(Engine& engine, double maxSeconds, bool development,
                                const std::string& promoHost);

/// Plays the script's set-up steps, loads `scene` (a name, or a .json file whose neighbours can then
/// be loaded by name too), and plays the rest of the script. Returns the exit code (0, 1 for a failed
/// expectation, 2 for bad input); every problem is printed on standard error.
int playScriptOnScene(Engine& engine, const std::string& scene, const Scenario& scenario);

} // namespace furrow
