/*
 * Checks missionOf, the lookup from a level number to its Mission, by comparing the briefing and
 * taskAfterCompletion of levels 1 to 12 with a table of expected rows, and by asking for numbers
 * outside that range, which must give null.
 */
#include "level/Mission.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

TEST(Mission, BriefingsAreTheDesignersTextsTrailingBlanksIncluded) {
    const struct {
        int level;
        const char* briefing;
        int taskAfterCompletion;
    } table[] = {
        {1, "Plow the area with the Plower", 2},
        {2, "Begin Seeding the Small Field", 2},
        {3, "Water the Field", 3},
        {4, "Plow the Area with horse ", 3},
        {5, "Water the larger field", 2},
        {6, "Pick the plants from the small field", 2},
        {7, "Seeding of the larger field", 2},
        {8, "Drive to the Store to get a Harvester", 2},
        {9, "Harvest", 3},
        {10, "Use Thresher to Excavate Rice", 2},
        {11, "Take Trolley to the Store ", 2},
        {12, "Go Back", 2},
    };
    for (const auto& row : table) {
        const Mission* mission = missionOf(row.level);
        // A missing level ends the test here, because the next lines dereference the pointer; a
        // wrong text or task only fails its own row.
        ASSERT_NE(mission, nullptr) << row.level;
        EXPECT_EQ(mission->briefing, row.briefing) << row.level;
        EXPECT_EQ(mission->taskAfterCompletion, row.taskAfterCompletion) << row.level;
    }
}

TEST(Mission, LevelsOutsideOneToTwelveHaveNone) {
    for (const int level : {0, -1, 13, 100}) {
        EXPECT_EQ(missionOf(level), nullptr) << level;
    }
}

} // namespace
} // namespace furrow
