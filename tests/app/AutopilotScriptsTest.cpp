/*
 * Holds the autopilot's scripts to playing by touches once their setup is over. Each script in the
 * data folder is parsed into steps, which are walked in order while a flag remembers whether the
 * setup is still going on; a step that acts for the player after that point is reported with its
 * line and source. The same walk is then run on small scripts with known answers, so a check that
 * had stopped finding anything would itself fail.
 */
#include "platform/script/Scenario.h"
#include "platform/script/ScenarioSteps.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {
namespace {

// An absolute or build-given root, so the scripts are found whatever directory the tests are
// started from.
const std::filesystem::path kSource = FURROW_SOURCE_DIR;

/// Steps that act for the player instead of through the screen: a script of the autopilot may
/// use them only to set the world up, before its first other step.
constexpr std::string_view kNotAPlayersStep[] = {"drive",    "click", "call",     "send",
                                                 "teleport", "move",  "set pref", "set field"};

/// The keywords of the steps of `text` that act for the player after its setup.
std::vector<std::string> stepsNoPlayerTakes(const std::string& text, const std::string& file) {
    std::string problem;
    const auto script = parseScenario(text, file, problem);
    // This function returns a value, so a fatal ASSERT cannot be used here. An unreadable script
    // is recorded as a failure with the parser's message, and the empty list is returned below.
    EXPECT_TRUE(script.has_value()) << problem;
    std::vector<std::string> found;
    if (!script) {
        return found;
    }
    bool settingUp = true;
    for (const ScenarioStep& step : script->steps) {
        // Once false, the flag stays false: "set pref level 3" passes as a first line but is
        // reported after "frames 1", although the step itself is the same.
        settingUp = settingUp && step.type->setsUpTheWorld;
        const bool forbidden = std::find(std::begin(kNotAPlayersStep), std::end(kNotAPlayersStep),
                                         step.type->keyword) != std::end(kNotAPlayersStep);
        if (forbidden && !settingUp) {
            found.push_back(fmt::format("line {}: {}", step.line, step.source));
        }
    }
    return found;
}

TEST(AutopilotScripts, PlayEveryLevelByTouchesAloneAfterTheirSetup) {
    int scripts = 0;
    // The iterator does not descend into subdirectories, so scripts kept in folders below this one
    // are not held to the rule.
    for (const auto& entry : std::filesystem::directory_iterator(kSource / "data/scripts")) {
        if (entry.path().extension() != ".scenario") {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(stepsNoPlayerTakes(text.str(), entry.path().filename().string()),
                  std::vector<std::string>{})
            << entry.path().filename();
        ++scripts;
    }
    // Without the count, an empty folder or a changed extension would let the loop check nothing
    // and pass.
    EXPECT_EQ(scripts, 13) << "the menu and the twelve levels";
}

TEST(AutopilotScripts, TheCheckFindsEachStepThatActsForThePlayer) {
    struct Case {
        const char* script;
        std::vector<std::string> found;
    };
    const std::vector<Case> cases{
        {"set pref level 3\ntap on Canvas/Play\n", {}},
        {"tap on Canvas/Play\nclick Canvas/Play\n", {"line 2: click Canvas/Play"}},
        {"drive Car to Gate within 5\n", {"line 1: drive Car to Gate within 5"}},
        {"frames 1\nset pref level 3\n", {"line 2: set pref level 3"}},
        {"send GameManager Game_Play\ncall GameManager GameManager.Game_Play\n",
         {"line 1: send GameManager Game_Play", "line 2: call GameManager GameManager.Game_Play"}},
        {"teleport Car to 0 0 1\nmove Car by 1 0 0\nset field Car CarController.maxspeed 1\n",
         {"line 1: teleport Car to 0 0 1", "line 2: move Car by 1 0 0",
          "line 3: set field Car CarController.maxspeed 1"}},
        {"press on Gas\nwait until ad closed within 30\nswipe 900 380 to 400 380 until seen Level2\n", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stepsNoPlayerTakes(c.script, "case.scenario"), c.found) << c.script;
    }
}

} // namespace
} // namespace furrow
