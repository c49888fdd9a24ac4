// The whole game as the autopilot plays it: the same transcript on every run, and progress that
// survives a kill between two levels, the autopilot playing on from where it stopped.
#include "support/RunFurrow.h"
#include "support/TempDirectory.h"

#include "platform/core/Hash.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

/// A fresh directory `name` in the temporary directory whose `scripts` folder holds the game's own
/// autopilot scripts for which `wanted(file name)` holds.
template <class Wanted>
std::filesystem::path withScripts(const std::string& name, Wanted wanted) {
    // The process id keeps other checkouts running the same test at once out of this directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scripts");
    for (const auto& entry : std::filesystem::directory_iterator(kSource / "data/scripts")) {
        const std::string file = entry.path().filename().string();
        if (entry.is_regular_file() && wanted(file)) {
            std::filesystem::copy_file(entry.path(), dir / "scripts" / file);
        }
    }
    return dir;
}

// The stored transcript (and its hash beside it) is that of `furrow play --autopilot --fresh`. Any
// change of what the game does or when changes it: the failure shows the difference; when it is
// meant, store the new transcript and its hash, with the reason in the commit message.
TEST(Playthrough, TheWholeTranscriptIsTheOneStored) {
    const furrow::testing::FurrowResult run = runFurrow("play --autopilot --fresh");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::filesystem::path golden = kSource / "tests/playthrough/transcript.txt";
    std::ifstream storedText(golden, std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(storedText), {}};
    std::ifstream storedHash(kSource / "tests/playthrough/transcript.hash");
    std::string hash;
    storedHash >> hash;
    EXPECT_EQ(fmt::format("{:016x}", furrow::hashName(expected)), hash)
        << "tests/playthrough/transcript.hash is not the hash of transcript.txt beside it";
    if (run.output == expected) {
        return;
    }
    const furrow::testing::TempDirectory dir;
    std::ofstream(dir / "transcript.txt", std::ios::binary) << run.output;
    const furrow::testing::FurrowResult diff =
        furrow::testing::runCommand("diff -u " + golden.string() + " " + (dir / "transcript.txt").string());
    ADD_FAILURE()
        << "the playthrough's transcript changed; if that is meant, store it with\n"
        << "  build/release/app/furrow play --autopilot --fresh > tests/playthrough/transcript.txt\n"
        << "and its hash " << fmt::format("{:016x}", furrow::hashName(run.output))
        << " in tests/playthrough/transcript.hash. The change:\n"
        << diff.output;
}

// The first run plays the game's own scripts up to level 5 and then idles on level 6's loading
// screen and briefing, so the kill falls after level 5 completed, at a moment that does not depend
// on how fast the machine is.
TEST(Playthrough, AfterAKillBehindLevelFiveTheAutopilotPlaysOnFromLevelSix) {
    const std::filesystem::path dir = withScripts(
        "furrow_playthrough_kill", [](const std::string& file) { return file.substr(0, 3) <= "05-"; });
    for (int level = 1; level <= 5; ++level) {
        ASSERT_TRUE(hasScriptFor(level)) << "level " << level << " has no autopilot script";
    }
    std::ofstream(dir / "scripts/99-idle.scenario") << "seconds 100000\n";
    const std::string prefs = (dir / "prefs").string();
    const std::string scripts = (dir / "scripts").string();

    const auto idling = [](const std::string& transcript) {
        return transcript.find("99-idle.scenario") != std::string::npos;
    };
    const furrow::testing::KilledRun run = furrow::testing::killFurrowWhen(
        {"play", "--autopilot", "--fresh", "--prefs", prefs, "--scripts", scripts}, idling);
    const std::string& transcript = run.transcript;
    ASSERT_TRUE(idling(transcript)) << transcript;
    EXPECT_TRUE(run.killedBySignal) << "the game ended by itself:\n" << transcript;
    EXPECT_EQ(countOf(transcript, "game     Level Complete"), 5u) << transcript;

    const furrow::testing::FurrowResult shown = runFurrow("prefs --prefs " + prefs + " show");
    EXPECT_NE(shown.output.find("levelUnlock=6\n"), std::string::npos) << shown.output;

    const furrow::testing::FurrowResult again = runFurrow("play --autopilot --prefs " + prefs);
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("plays on from level 6 (levels 1-5 completed)"), std::string::npos)
        << again.output;
    EXPECT_EQ(again.output.find("plays data/scripts/05-"), std::string::npos) << again.output;
    EXPECT_NE(again.output.find("plays data/scripts/06-"), std::string::npos) << again.output;
    EXPECT_EQ(countOf(again.output, "game     Level Complete"), 7u) << again.output;
    EXPECT_NE(runFurrow("prefs --prefs " + prefs + " show").output.find("levelUnlock=13\n"),
              std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(Playthrough, WithEveryLevelDoneTheAutopilotPlaysTheLastLevelAgain) {
    const std::filesystem::path dir = withScripts("furrow_playthrough_all_done", [](const std::string& file) {
        return file.starts_with("00-") || file.starts_with("11-") || file.starts_with("12-");
    });
    const std::string prefs = (dir / "prefs").string();
    ASSERT_EQ(runFurrow("prefs --prefs " + prefs + " set levelUnlock 13").exitCode, 0);
    const furrow::testing::FurrowResult run =
        runFurrow("play --autopilot --prefs " + prefs + " --scripts " + (dir / "scripts").string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("plays on from level 12 (levels 1-12 completed)"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("11-"), std::string::npos) << run.output;
    EXPECT_EQ(countOf(run.output, "game     Level Complete"), 1u) << run.output;
    EXPECT_NE(runFurrow("prefs --prefs " + prefs + " show").output.find("levelUnlock=13\n"),
              std::string::npos);
    std::filesystem::remove_all(dir);
}

} // namespace
