// Runs the `furrow` program: progress that survives a kill in the middle of a level, and the
// preference command that shows and mends it.
#include "support/RunFurrow.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using Result = furrow::testing::FurrowResult;
using furrow::testing::runFurrow;

// Gives each test a scratch directory with two script folders, and the path of a preference file
// that SetUp doesn't create, so a test starts without stored progress.
class PlayCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the tests of this class apart from each other, which the process
        // id alone would not do when one process runs several.
        dir = std::filesystem::temp_directory_path() /
              ("furrow_play_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(::getpid())); // other checkouts run the same tests at once
        // A run that died before TearDown may have left files under the same name, and an old
        // preference file would count as progress. Removing a path that doesn't exist is no error.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "finish");
        std::filesystem::create_directories(dir / "check");
        prefs = (dir / "prefs").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::filesystem::path& file, const std::string& text) {
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before a test starts the program that reads it.
        std::ofstream(dir / file) << text;
    }

    std::filesystem::path dir;
    std::string prefs;
};

TEST_F(PlayCommandTest, ACompletionSurvivesAKillInTheMiddleOfTheLevel) {
    // The last line keeps the script waiting for 100000 seconds, so the game is still running when
    // the test kills it and can't end by itself first.
    write("finish/1.scenario", R"(wait until scene MainMenu within 4
click Canvas/MainMenu/PlayButton
frames 1
click Canvas/LevelSelection/LevelScroll/Content/Level1
wait until scene Level within 12
wait until field Canvas/pnMissionBriefing/ContinueButton Button.interactable true within 12
click Canvas/pnMissionBriefing/ContinueButton
call GameManager GameManager.Game_Play
seconds 100000
)");
    // Run in a second process on the same preferences. With levelUnlock at 2 the button of level 2
    // can be pressed and that of level 3 can't, so the script checks the stored number and also
    // what the level selection makes of it.
    write("check/1.scenario", R"(wait until scene MainMenu within 4
click Canvas/MainMenu/PlayButton
frames 1
expect pref levelUnlock 2
expect field Canvas/LevelSelection/LevelScroll/Content/Level2 Button.interactable true
expect field Canvas/LevelSelection/LevelScroll/Content/Level3 Button.interactable false
)");
    // Read the transcript until the level has completed (the complete panel asks for its ad after
    // storing the unlock), then kill the game on the spot.
    const furrow::testing::KilledRun run = furrow::testing::killFurrowWhen(
        {"play", "--autopilot", "--fresh", "--prefs", prefs, "--scripts", (dir / "finish").string()},
        [](const std::string& transcript) {
            // The search for the ad's line starts at the completion, so a " show" from earlier in
            // the transcript doesn't trigger the kill before the unlock is stored.
            const std::size_t at = transcript.find("Level Complete");
            return at != std::string::npos && transcript.find(" show\n", at) != std::string::npos;
        });
    const std::string& transcript = run.transcript;
    // Without a completed level the checks below would say nothing, so the test stops here. A game
    // that ended by itself would leave the kill untested, which is why the signal is checked too.
    ASSERT_NE(transcript.find("Level Complete"), std::string::npos) << transcript;
    EXPECT_TRUE(run.killedBySignal) << "the game ended by itself:\n" << transcript;

    // This is a new process, so it can know only what the killed one had already put in the file.
    const Result shown = runFurrow("prefs --prefs " + prefs + " show");
    EXPECT_EQ(shown.exitCode, 0) << shown.output;
    EXPECT_NE(shown.output.find("levelUnlock=2\n"), std::string::npos) << shown.output;

    // Unlike the first run this one goes without --fresh, as it has to start from the progress the
    // killed game left.
    const Result again =
        runFurrow("play --autopilot --prefs " + prefs + " --scripts " + (dir / "check").string());
    EXPECT_EQ(again.exitCode, 0) << again.output;
}

TEST_F(PlayCommandTest, PrefsShowsSortedKeysSetsOneAndResets) {
    // The keys are set in the opposite order to the one expected from show, so the output can't be
    // mere insertion order. The sort goes by character code: the capital T comes before the small
    // l, where a sort blind to case would put levelUnlock first.
    EXPECT_EQ(runFurrow("prefs --prefs " + prefs + " set levelUnlock 5").exitCode, 0);
    EXPECT_EQ(runFurrow("prefs --prefs " + prefs + " set TotalCash -30").exitCode, 0);
    Result shown = runFurrow("prefs --prefs " + prefs + " show");
    EXPECT_EQ(shown.output, "TotalCash=-30\nlevelUnlock=5\n");

    // The value begins with a valid number on purpose: a parser that stops at the first wrong
    // character would store 3 and report success.
    const Result bad = runFurrow("prefs --prefs " + prefs + " set level 3x");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("the value \"3x\" is not a whole number"), std::string::npos) << bad.output;
    // The digits are all valid here, but the number is far above 2147483647, the largest 32-bit
    // integer. It has to be refused, not cut down to something that fits.
    EXPECT_EQ(runFurrow("prefs --prefs " + prefs + " set level 99999999999").exitCode, 2);
    // Comparing with the whole earlier output shows that neither refused call added a key named
    // level or touched the two stored ones.
    EXPECT_EQ(runFurrow("prefs --prefs " + prefs + " show").output, shown.output) << "nothing was written";

    EXPECT_EQ(runFurrow("prefs --prefs " + prefs + " reset").exitCode, 0);
    EXPECT_EQ(runFurrow("prefs --prefs " + prefs + " show").output, "");
}

// Showing once moved a file it could not read aside and rewrote one with a torn last save.
TEST_F(PlayCommandTest, PrefsShowNeverWrites) {
    // The program writes the file itself, so the damage below is done to its real format and not
    // to a copy of it kept in the test.
    ASSERT_EQ(runFurrow("prefs --prefs " + prefs + " set levelUnlock 4").exitCode, 0);
    std::string torn;
    {
        std::ifstream in(prefs, std::ios::binary);
        torn.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string cut = "save 2 1\nlevelUnl"; // a killed writer's start of a second save
    // The 17 bytes of the cut overwrite what stands from the first NUL byte on, right behind the
    // first save, so the length stays the same as long as 17 bytes follow there. The test relies
    // on that NUL: without one, find gives npos and replace throws std::out_of_range.
    torn.replace(torn.find('\0'), cut.size(), cut);
    // A torn second save still leaves the first one readable, so show succeeds with it; foreign
    // content is an error. The binary text is built with its length, 10, because it ends in two
    // NUL bytes at which a plain literal would be cut off.
    const struct {
        const char* name;
        std::string content;
        int exitCode;
        const char* output;
    } cases[] = {
        {"torn", torn, 0, "levelUnlock=4\n"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), 2, "not a preferences file; left as it is"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        { std::ofstream(prefs, std::ios::binary | std::ios::trunc) << c.content; }
        const Result shown = runFurrow("prefs --prefs " + prefs + " show");
        EXPECT_EQ(shown.exitCode, c.exitCode) << shown.output;
        EXPECT_NE(shown.output.find(c.output), std::string::npos) << shown.output;
        // Reading the file back in binary mode and comparing every byte also catches a rewrite
        // that keeps the same values in a tidier layout.
        std::ifstream in(prefs, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.content);
        // Neither a copy moved aside nor the temporary file of a started rewrite may appear beside
        // the preferences.
        EXPECT_FALSE(std::filesystem::exists(prefs + ".corrupt-1"));
        EXPECT_FALSE(std::filesystem::exists(prefs + ".tmp"));
    }
}

TEST_F(PlayCommandTest, PrefsRefusesADirectoryAndPlayRefusesAnEmptyScriptDirectory) {
    const Result directory = runFurrow("prefs --prefs " + dir.string() + " show");
    EXPECT_EQ(directory.exitCode, 2);
    EXPECT_NE(directory.output.find("is a directory, not a preference file"), std::string::npos);

    // SetUp creates the check folder and this test puts nothing in it, so the folder exists and
    // only the scripts are lacking.
    const Result empty = runFurrow("play --autopilot --fresh --scripts " + (dir / "check").string());
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_NE(empty.output.find("holds no .scenario scripts"), std::string::npos) << empty.output;
}

} // namespace
