// `furrow play sandbox/NAME` and `furrow play --list`.
#include "support/RunFurrow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using furrow::testing::runFurrow;

TEST(SandboxCommand, ListsTheSandboxesAndPlaysOneByItsScriptWithTheTranscript) {
    const furrow::testing::FurrowResult list = runFurrow("play --list");
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_NE(list.output.find("sandbox/touch_driving\n"), std::string::npos) << list.output;

    const furrow::testing::FurrowResult played = runFurrow("play sandbox/touch_driving");
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("scene    load touch_driving"), std::string::npos) << played.output;
    EXPECT_NE(played.output.find("check    ok line 7: field Car CarController.speed > 20"), std::string::npos)
        << played.output;
}

TEST(SandboxCommand, ListingOutsideTheProjectsRootIsOneClearError) {
    // Changing to the root directory first takes the scenes folder out of reach, since it is
    // looked up relative to the working directory. The path of the binary must therefore work from
    // there too.
    const furrow::testing::FurrowResult list =
        furrow::testing::runCommand("cd / && " + furrow::testing::furrowBinary() + " play --list");
    EXPECT_EQ(list.exitCode, 2) << list.output;
    EXPECT_EQ(list.output,
              "furrow play --list: no folder data/scenes/sandbox here; run furrow from the project's root\n");
}

// The first three arguments are refused for their form: a path that climbs out of the folder, an
// empty name and a missing prefix. The last is well formed and fails later, when its scene file is
// not found, so its message names that file.
TEST(SandboxCommand, ANameThatIsNoSandboxIsOneClearError) {
    const struct {
        const char* argument;
        const char* error;
    } cases[] = {
        {"sandbox/../Level", "\"sandbox/../Level\" is not a sandbox; write sandbox/NAME"},
        {"sandbox/", "\"sandbox/\" is not a sandbox"},
        {"Level", "\"Level\" is not a sandbox"},
        {"sandbox/no_such_bench", "data/scenes/sandbox/no_such_bench.json: no such sandbox scene"},
    };
    for (const auto& c : cases) {
        const furrow::testing::FurrowResult result = runFurrow(std::string("play ") + c.argument);
        EXPECT_EQ(result.exitCode, 2) << c.argument;
        EXPECT_NE(result.output.find(c.error), std::string::npos) << c.argument << ":\n" << result.output;
    }
}

} // namespace
