/*
 * Checks how a run through the levels is planned: the level number read from a script's file name,
 * the level to begin with, and the list of scripts left from there on. These are plain functions
 * on values, so no engine is needed. The results build on each other, since a script whose name
 * yields level 0 belongs to no level and is therefore kept whatever the starting level is.
 */
#include "AutopilotPlan.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

TEST(AutopilotPlan, LevelScriptsAreNamedByTheirTwoDigitLevel) {
    // A level counts only as two digits followed by a hyphen and within 1 to 12; anything else
    // gives 0. "05.scenario" fails for want of the hyphen, "5-short" for want of a second digit.
    const std::pair<const char*, int> cases[] = {
        {"data/scripts/05-hose-watering.scenario", 5},
        {"12-go-back.scenario", 12},
        {"01-.scenario", 1},
        {"00-menu.scenario", 0},  // the prologue plays no one level
        {"13-bonus.scenario", 0}, // past the last level
        {"5-short.scenario", 0},
        {"1.scenario", 0},
        {"ab-c.scenario", 0},
        {"05.scenario", 0},
    };
    for (const auto& [file, level] : cases) {
        EXPECT_EQ(scriptLevel(file), level) << file;
    }
}

TEST(AutopilotPlan, StartsAtTheFirstLevelNotYetCompletedAndReplaysTheLastWhenAllAreDone) {
    EXPECT_EQ(firstLevelToPlay(0), 1);
    EXPECT_EQ(firstLevelToPlay(1), 1);
    EXPECT_EQ(firstLevelToPlay(6), 6);
    // The result is held within 1 to 12, so 13 gives 12 and 0 gives 1.
    EXPECT_EQ(firstLevelToPlay(13), 12);
    EXPECT_EQ(firstLevelToPlay(1000), 12);
}

TEST(AutopilotPlan, LeavesOutEarlierLevelsAndFillsInTheStartingLevel) {
    std::vector<Scenario> scripts;
    for (const char* file :
         {"00-menu.scenario", "04-a.scenario", "05-b.scenario", "06-c.scenario", "zz.scenario"}) {
        std::string problem;
        auto script = parseScenario("expect active Canvas/Content/Level{level}\n"
                                    "click Canvas/Content/Level{level}/Button\n",
                                    file, problem);
        ASSERT_TRUE(script) << problem;
        scripts.push_back(std::move(*script));
    }
    const std::vector<Scenario> plan = scriptsFrom(scripts, 5);
    // Asserted rather than expected, because the indexing below needs all four entries. Starting
    // at 5 drops only 04.
    ASSERT_EQ(plan.size(), 4u);
    EXPECT_EQ(plan[0].file, "00-menu.scenario");
    EXPECT_EQ(plan[1].file, "05-b.scenario");
    EXPECT_EQ(plan[2].file, "06-c.scenario");
    EXPECT_EQ(plan[3].file, "zz.scenario");
    EXPECT_EQ(plan[0].steps[0].condition.path, "Canvas/Content/Level5");
    EXPECT_EQ(plan[0].steps[1].path, "Canvas/Content/Level5/Button");
    // The placeholder is replaced in the step's source text as well as in its path.
    EXPECT_EQ(plan[0].steps[1].source, "click Canvas/Content/Level5/Button");
}

} // namespace
} // namespace furrow
