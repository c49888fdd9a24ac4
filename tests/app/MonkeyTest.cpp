// `furrow monkey`: a failure prints the script that replays it, and `furrow run` on that script
// fails the same way; the same seed plays the same touches; a play where every check held replays
// with every step holding.
#include "support/RunFurrow.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using furrow::testing::FurrowResult;
using furrow::testing::runFurrow;
using furrow::testing::TempDirectory;

// A relative path, used for the play and for its replay, and expected in the headline in this same
// form.
const std::string kFaultyScene = "tests/app/monkey/unset_target_button.json";
// The exact text of the logged error; the headline, the script's last line and the replay's output
// are all matched against it.
const std::string kError = "SetFalseGameObject on 'Canvas/Hide': x is not set";

// Read as bytes, so comparing a script with printed output or with another script is exact. A file
// that cannot be opened gives an empty string.
std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Monkey, AFailingSeedPrintsTheScriptThatReplaysTheFailure) {
    const TempDirectory dir;
    const std::string script = (dir / "failure.scenario").string();
    const FurrowResult monkey =
        runFurrow("monkey " + kFaultyScene + " --seed 4 --minutes 1 --script " + script);
    ASSERT_EQ(monkey.exitCode, 1) << monkey.output;
    const std::size_t firstLineEnd = monkey.output.find('\n');
    ASSERT_NE(firstLineEnd, std::string::npos) << monkey.output;
    // The output splits at the first newline: the headline before it, the script after it. The
    // time of the failure stands in the middle of the headline and is left unchecked by matching
    // just its two ends.
    const std::string headline = monkey.output.substr(0, firstLineEnd);
    EXPECT_TRUE(headline.starts_with("monkey " + kFaultyScene + " seed 4: failed at ")) << headline;
    EXPECT_TRUE(headline.ends_with("an error was logged: " + kError)) << headline;
    // What follows the headline is the script, as written to the file too.
    const std::string printed = monkey.output.substr(firstLineEnd + 1);
    EXPECT_EQ(contentsOf(script), printed);
    // The closing step demands that the error was logged 0 times. This is what turns the script
    // into a failing test for as long as the fault is there.
    EXPECT_TRUE(printed.ends_with("expect log count \"" + kError + "\" 0\n")) << printed;

    // The replay gets the seed of the play, 4, so that whatever the game draws at random can come
    // out the same.
    const FurrowResult replay = runFurrow("run " + kFaultyScene + " --script " + script + " --seed 4");
    EXPECT_EQ(replay.exitCode, 1) << replay.output;
    EXPECT_NE(replay.output.find("error " + kError), std::string::npos) << replay.output;
    // The replay has to fail at that closing step, with the error logged exactly once.
    EXPECT_NE(replay.output.find("expect log count \"" + kError + "\" 0\n  expected: 0\n  found:    1 line"),
              std::string::npos)
        << replay.output;
}

TEST(Monkey, TheSameSeedPlaysTheSameTouchesAndAnotherSeedOthers) {
    const TempDirectory dir;
    // Plays half a minute with the given seed and returns the script it wrote. Each call needs its
    // own file name, or a later play would overwrite an earlier script in the shared folder.
    const auto play = [&](int seed, const std::string& name) {
        const std::string script = (dir / name).string();
        const FurrowResult monkey = runFurrow("monkey sandbox/touch_driving --seed " + std::to_string(seed) +
                                              " --minutes 0.5 --script " + script);
        EXPECT_EQ(monkey.exitCode, 0) << monkey.output;
        return contentsOf(script);
    };
    const std::string first = play(7, "first.scenario");
    // The newline in front pins each word to the start of a step. Finding all three kinds of touch
    // also shows that the comparisons below are not between scripts with nothing in them.
    EXPECT_NE(first.find("\ntap "), std::string::npos) << first;
    EXPECT_NE(first.find("\npress "), std::string::npos) << first;
    EXPECT_NE(first.find("\ndrag "), std::string::npos) << first;
    EXPECT_EQ(play(7, "again.scenario"), first);
    EXPECT_NE(play(8, "other.scenario"), first);
}

TEST(Monkey, APlayOfALevelWhereEveryCheckHeldReplaysWithEveryStepHolding) {
    // What the monkey's options set up has to end up in the script: "--unlocked 13" becomes the
    // step "set pref levelUnlock 13". The seed and "--development" are not steps, so they are
    // given again on the replay's command line.
    const struct {
        const char* options;
        const char* replay;  // furrow run's options besides the script
        const char* wayIn;   // a line of the script's way into the level
        const char* reached; // a line of the replay's trace once the touches play
    } cases[] = {
        {"1 --seed 2", "--seed 2", "tap on Canvas/LevelSelection/LevelScroll/Content/Level1",
         "active Levels/Level1 on"},
        {"12 --done --seed 1", "--seed 1", "expect log count \"Level Complete\" 1", "log Level Complete"},
        {"12 --unlocked 13 --development --seed 3", "--seed 3 --development", "set pref levelUnlock 13",
         "active Levels/Level12 on"},
    };
    // A fresh folder for each row, so a script left by the row before cannot be read by mistake.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        const TempDirectory dir;
        const std::string script = (dir / "level.scenario").string();
        const FurrowResult monkey =
            runFurrow(std::string("monkey ") + c.options + " --minutes 1 --script " + script);
        ASSERT_EQ(monkey.exitCode, 0) << monkey.output;
        EXPECT_NE(monkey.output.find(": every check held: "), std::string::npos) << monkey.output;
        const std::string played = contentsOf(script);
        EXPECT_NE(played.find(std::string("\n") + c.wayIn + "\n"), std::string::npos) << played;
        // The script carries the command that replays it. The closing backquote pins the end of
        // the options, so an extra option there would fail the check.
        EXPECT_NE(played.find(std::string("furrow run --script FILE ") + c.replay + "`"), std::string::npos)
            << played;

        const FurrowResult replay = runFurrow("run --script " + script + " " + c.replay);
        EXPECT_EQ(replay.exitCode, 0) << replay.output;
        // Exit code 0 says that the steps held; this line of the trace says that the replay really
        // got to the state the row is about.
        EXPECT_NE(replay.output.find(c.reached), std::string::npos) << replay.output;
    }
}

} // namespace
