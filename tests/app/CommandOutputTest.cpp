// Runs the `furrow` program with an output that cannot be written: every command says so and exits
// non-zero, instead of leaving a truncated file that looks complete.
#include "support/RunFurrow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using furrow::testing::furrowBinary;
using furrow::testing::runCommand;
using furrow::testing::runFurrow;

TEST(CommandOutput, OutputThatCannotBeWrittenFailsTheCommand) {
    const std::string furrow = furrowBinary();
    const struct {
        const char* name;
        std::string command; // run in a sub-shell, so that only its standard output goes to /dev/full
        const char* error;
    } cases[] = {
        {"schema", "(" + furrow + " schema > /dev/full)", "furrow: standard output cannot be written"},
        {"check", "(" + furrow + " check > /dev/full)", "furrow: standard output cannot be written"},
        {"the sandbox list", "(" + furrow + " play --list > /dev/full)",
         "furrow: standard output cannot be written"},
        {"a sandbox's transcript", "(" + furrow + " play sandbox/kick > /dev/full)",
         "furrow: standard output cannot be written"},
        {"the autopilot's transcript", "(" + furrow + " play --autopilot --fresh > /dev/full)",
         "furrow: standard output cannot be written"},
        {"a trace file",
         furrow + " run --fresh --script data/scripts/sandbox/kick.scenario data/scenes/sandbox/kick.json "
                  "--trace /dev/full",
         "/dev/full: cannot be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const furrow::testing::FurrowResult result = runCommand(c.command);
        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_NE(result.output.find(c.error), std::string::npos) << result.output;
    }
}

TEST(CommandOutput, ControlBytesFromAFileReachTheTerminalEscaped) {
    // A scene file name with a terminal's escape in it, and bytes that are no UTF-8: the error
    // line shows both escaped.
    const furrow::testing::FurrowResult result =
        runFurrow("check \"$(printf '/nonexistent/\\033[2J\\377.json')\"");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.output.find('\x1b'), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("/nonexistent/\\x1B[2J\\xFF.json"), std::string::npos) << result.output;
}

} // namespace
