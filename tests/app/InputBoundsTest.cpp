// Runs the `furrow` program on inputs without bounds: a script or a scene that is a pipe, a device
// or a file far too large is refused at once by name, a run stops at its cap of simulated time, and
// conditions on a path that names no object say so.
#include "support/RunFurrow.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace {

using furrow::testing::runFurrow;

class InputBounds : public ::testing::Test {
protected:
    // Opening a pipe with no writer for reading normally blocks, so a program that opened one of
    // these without looking at its kind would hang here. The second pipe has a .json name, to
    // stand in for a scene.
    void SetUp() override {
        ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
        ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is handed to the program. A file of the same name is replaced.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    furrow::testing::TempDirectory dir;
};

TEST_F(InputBounds, AScriptOrSceneThatIsNoRegularFileOrFarTooLargeIsRefusedByName) {
    const std::string pipe = (dir / "pipe").string();
    std::string manySteps;
    // Nine bytes a line, so the loop ends at 116509 lines and 1048581 bytes, 5 over the limit.
    // Each line is a valid step, which leaves the size as the one reason to refuse the script.
    while (manySteps.size() <= (1u << 20)) {
        manySteps += "frames 1\n";
    }
    const std::string largeScript = write("large.scenario", manySteps);
    // The brackets and the key take 15 bytes around 4194304 spaces, which is where the 15 in the
    // expected message comes from. It is valid JSON with an empty list, so again the size alone is
    // at fault.
    const std::string largeScene = write("large.json", "{\"objects\": [" + std::string(4u << 20, ' ') + "]}");
    const std::string script = write("one.scenario", "frames 1\n");
    const std::string emptyScript = write("empty.scenario", "");
    const std::string kick = "data/scenes/sandbox/kick.json";
    const struct {
        const char* name;
        std::string arguments;
        std::string error;
    } cases[] = {
        // Reading a pipe once waited for a writer for ever; a device was read until memory ran out.
        {"a pipe as the script", "run --fresh --script " + pipe + " " + kick,
         pipe + ": is not a regular file (a pipe or a device), not a scenario script"},
        {"an endless device as the script", "run --fresh --script /dev/zero " + kick,
         "/dev/zero: is not a regular file (a pipe or a device), not a scenario script"},
        {"a device that is empty", "run --fresh --script /dev/null " + kick,
         "/dev/null: is not a regular file (a pipe or a device), not a scenario script"},
        {"a script far too large", "run --fresh --script " + largeScript + " " + kick,
         largeScript + ": has " + std::to_string(manySteps.size()) +
             " bytes, more than the 1048576 a scenario script may have"},
        {"an empty script", "run --fresh --script " + emptyScript + " " + kick,
         emptyScript + ": has no step (a script plays one step or more)"},
        {"a directory as the script", "run --fresh --script " + dir.path().string() + " " + kick,
         dir.path().string() + ": is a directory, not a scenario script"},
        {"a pipe as the scene", "run --fresh --script " + script + " " + pipe + ".json",
         pipe + ".json: is not a regular file (a pipe or a device), not a JSON file"},
        {"a pipe to check", "check " + pipe,
         pipe + ": is not a regular file (a pipe or a device), not a JSON file"},
        {"a scene far too large", "check " + largeScene,
         largeScene + ": has " + std::to_string((4u << 20) + 15) +
             " bytes, more than the 4194304 a JSON file may have"},
    };
    // Refused input ends with exit code 2, and the message has to carry the path as it was given,
    // so that the user can tell which of the two files is meant.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const furrow::testing::FurrowResult result = runFurrow(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_NE(result.output.find(c.error), std::string::npos) << result.output;
    }
}

TEST_F(InputBounds, ARunStopsAtItsCapOfSimulatedTime) {
    // With a cap of 10 s the run ends inside the second line, the wait of 100 s. The third line is
    // there to be noticed: if its word turns up in the output, the script went on past the cap.
    const std::string idle = write("idle.scenario", "frames 1\nseconds 100\nexpect timescale 1\n");
    const std::string kick = " data/scenes/sandbox/kick.json";
    const furrow::testing::FurrowResult capped =
        runFurrow("run --fresh --max-seconds 10 --script " + idle + kick);
    EXPECT_EQ(capped.exitCode, 2) << capped.output;
    EXPECT_NE(capped.output.find(idle + ":2: the run reached its limit of 10 simulated seconds"),
              std::string::npos)
        << capped.output;
    EXPECT_EQ(capped.output.find("timescale"), std::string::npos) << "the script ran on:\n" << capped.output;

    // The same script under a cap of 120 s plays its 100 s and one frame to the end, so it was the
    // cap that failed the first run.
    EXPECT_EQ(runFurrow("run --fresh --max-seconds 120 --script " + idle + kick).exitCode, 0);
    // The cap also holds for the autopilot's play, not just for a single script.
    const furrow::testing::FurrowResult game = runFurrow("play --autopilot --fresh --max-seconds 20");
    EXPECT_EQ(game.exitCode, 2) << game.output;
    EXPECT_NE(game.output.find("the run reached its limit of 20 simulated seconds"), std::string::npos)
        << game.output;
}

TEST_F(InputBounds, AConditionOnAPathThatNamesNoObjectFailsAndMissingSaysSo) {
    const std::string kick = " data/scenes/sandbox/kick.json";
    // The exit code tells the outcomes apart: 0 when the condition holds, 1 when it was tested and
    // failed, 2 when the step cannot be accepted, as with a number that is not finite. An object
    // that is absent does not count as inactive, and one that is merely inactive does not count as
    // missing.
    const struct {
        const char* condition;
        int exitCode;
        const char* found;
    } cases[] = {
        {"inactive No/Such/Object", 1, "found:    no object at that path"},
        {"active No/Such/Object", 1, "found:    no object at that path"},
        {"missing No/Such/Object", 0, ""},
        {"missing Canvas/pnMissionBriefing", 1, "found:    an active object"},
        {"inactive Canvas/HUD", 0, ""},
        {"missing Canvas/HUD", 1, "found:    an inactive object"},
        {"field Cart CarController.speed inf", 2, "numbers are finite, found \"inf\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        // One frame runs before the condition is tested. The file is written anew for each row
        // under the same name.
        const std::string script =
            write("check.scenario", std::string("frames 1\nexpect ") + c.condition + "\n");
        const furrow::testing::FurrowResult result = runFurrow("run --fresh --script " + script + kick);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        EXPECT_NE(result.output.find(c.found), std::string::npos) << result.output;
    }
}

} // namespace
