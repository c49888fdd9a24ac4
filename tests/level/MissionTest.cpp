#include "level/Mission.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace furrow {
namespace {

// The game's rule: levels 3, 4 and 9 latch their step counter at 3 after completing, the others at 2.
TEST(Mission, OnlyLevelsThreeFourAndNineLatchAtThree) {
    for (int level = 1; level <= 12; ++level) {
        const Mission* mission = missionOf(level);
        ASSERT_NE(mission, nullptr) << level;
        const bool latchesAtThree = level == 3 || level == 4 || level == 9;
        EXPECT_EQ(mission->taskAfterCompletion, latchesAtThree ? 3 : 2) << level;
    }
}

// Each level's autopilot script waits for the briefing the player reads on that level; the two
// are written apart, so a briefing typed wrong in either shows here (trailing blanks included).
TEST(Mission, EachBriefingIsTheTextItsLevelScriptWaitsFor) {
    const std::string prefix = "wait until text Canvas/pnMissionBriefing/ContinueButton/MissionText \"";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FURROW_SOURCE_DIR "/data/scripts")) {
        const std::string file = entry.path().filename().string();
        if (file.size() < 3 || !std::isdigit(static_cast<unsigned char>(file[0])) || file[2] != '-') {
            continue;
        }
        const int level = std::stoi(file.substr(0, 2));
        if (level < 1 || level > 12) {
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        std::string waitedFor;
        while (std::getline(in, line)) {
            if (line.starts_with(prefix)) {
                waitedFor = line.substr(prefix.size(), line.find('"', prefix.size()) - prefix.size());
                break;
            }
        }
        SCOPED_TRACE(file);
        ASSERT_FALSE(waitedFor.empty()) << "the script waits for no briefing";
        ASSERT_NE(missionOf(level), nullptr);
        EXPECT_EQ(missionOf(level)->briefing, waitedFor);
        ++checked;
    }
    EXPECT_GE(checked, 1);
}

TEST(Mission, LevelsOutsideOneToTwelveHaveNone) {
    for (const int level : {0, -1, 13, 100}) {
        EXPECT_EQ(missionOf(level), nullptr) << level;
    }
}

} // namespace
} // namespace furrow
