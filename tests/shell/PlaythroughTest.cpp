// The whole game as the autopilot plays it: the same transcript on every run, and progress that
// survives a kill between two levels, the autopilot playing on from where it stopped.
#include "support/RunFurrow.h"

#include "platform/core/Hash.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using furrow::testing::runFurrow;

const std::filesystem::path kSource = FURROW_SOURCE_DIR;

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

bool hasScriptFor(int level) {
    const std::string prefix = fmt::format("{:02}-", level);
    for (const auto& entry : std::filesystem::directory_iterator(kSource / "data/scripts")) {
        if (entry.path().filename().string().starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

// The stored hash is of the transcript of `furrow play --autopilot --fresh`. Any change of what the
// game does or when changes it: look at what changed in the transcript, and store the new hash
// with the reason in the commit message.
TEST(Playthrough, TheWholeTranscriptIsTheOneStored) {
    const furrow::testing::FurrowResult run = runFurrow("play --autopilot --fresh");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream stored(kSource / "tests/playthrough/transcript.hash");
    std::string expected;
    stored >> expected;
    const std::string found = fmt::format("{:016x}", furrow::hashName(run.output));
    EXPECT_EQ(found, expected) << "the playthrough's transcript changed; if that is meant, store " << found
                               << " in tests/playthrough/transcript.hash\n"
                               << run.output;
}

TEST(Playthrough, AfterAKillBehindLevelFiveTheAutopilotPlaysOnFromLevelSix) {
    for (int level = 1; level <= 6; ++level) {
        if (!hasScriptFor(level)) {
            GTEST_SKIP() << "level " << level << " has no autopilot script yet";
        }
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "furrow_playthrough_kill";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string prefs = (dir / "prefs").string();

    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (chdir(FURROW_SOURCE_DIR) != 0) {
            _exit(127);
        }
        const std::string furrow = furrow::testing::furrowBinary();
        execl(furrow.c_str(), "furrow", "play", "--autopilot", "--fresh", "--prefs", prefs.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    // Read until the fifth level has completed (its complete panel asks for its ad after storing the
    // unlock), then kill the game on the spot.
    std::string transcript;
    const auto fifthCompleted = [&transcript] {
        const std::size_t at = transcript.rfind("Level Complete");
        return countOf(transcript, "Level Complete") == 5 &&
               transcript.find(" show\n", at) != std::string::npos;
    };
    char buffer[4096];
    while (!fifthCompleted()) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        transcript.append(buffer, static_cast<std::size_t>(n));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(out[0]);
    ASSERT_TRUE(fifthCompleted()) << transcript;
    EXPECT_TRUE(WIFSIGNALED(status)) << "the game ended by itself:\n" << transcript;

    const furrow::testing::FurrowResult shown = runFurrow("prefs --prefs " + prefs + " show");
    EXPECT_NE(shown.output.find("levelUnlock=6\n"), std::string::npos) << shown.output;

    const furrow::testing::FurrowResult again = runFurrow("play --autopilot --prefs " + prefs);
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("plays on from level 6 (levels 1-5 completed)"), std::string::npos)
        << again.output;
    EXPECT_EQ(again.output.find("plays data/scripts/05-"), std::string::npos) << again.output;
    EXPECT_NE(again.output.find("plays data/scripts/06-"), std::string::npos) << again.output;
    EXPECT_NE(again.output.find("\""
                                "Pick the plants from the small field"
                                "\""),
              std::string::npos)
        << again.output;
    std::filesystem::remove_all(dir);
}

} // namespace
