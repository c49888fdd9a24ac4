#pragma once
// Which autopilot scripts a run plays. A script named "NN-name.scenario" with NN from 01 to 12 plays
// level NN; any other script (the menu prologue "00-menu.scenario", for instance) is always played.
// On a store that already holds progress, the level scripts below the first level not yet completed
// are left out, so the autopilot plays on from where the player stopped instead of replaying (and
// failing the checks of) levels already done. In any script, "{level}" stands for the level the run
// starts at, so the prologue can choose it from the level list.

#include "platform/script/Scenario.h"

#include <string_view>
#include <vector>

namespace furrow {

inline constexpr int kLastLevel = 12;

/// The level a script plays, from its file name; 0 for a script that plays no one level.
[[nodiscard]] int scriptLevel(std::string_view file);

/// The first level not yet completed, from the stored highest unlocked level (at most the last
/// level: with every level done, the last one is played again).
[[nodiscard]] int firstLevelToPlay(int levelUnlock);

/// The scripts to play, in order, when the autopilot starts at `firstLevel`, with "{level}" in their
/// steps replaced by that level's number.
[[nodiscard]] std::vector<Scenario> scriptsFrom(const std::vector<Scenario>& scripts, int firstLevel);

} // namespace furrow
