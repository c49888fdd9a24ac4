// Runs the `furrow` program on a copy of the game's data in which level 1's template places an
// instance of itself: the scene that cannot load is the command's error, said once, with the
// template's file and the place in it.
#include "support/RunFurrow.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using furrow::testing::runFurrow;

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class BrokenScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The fault is planted in a temporary copy, so the real data and the tests that read it
        // stay as they are.
        std::filesystem::copy(FURROW_SOURCE_DIR "/data", data, std::filesystem::copy_options::recursive);
        const std::filesystem::path level = data / "scenes/templates/levels/Level1.json";
        std::string text;
        {
            // The inner block closes the reading stream before the same file is truncated and
            // rewritten below.
            std::ifstream in(level, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        const std::string children = "\"children\": [";
        const std::size_t at = text.find(children);
        ASSERT_NE(at, std::string::npos);
        // Placed first in the list, the new child gets index 0, which is the place the expected
        // message names. The comma after it relies on the list already having a child, since JSON
        // allows no trailing comma.
        text.insert(at + children.size(), R"({"name": "Again", "instance": "levels/Level1"}, )");
        std::ofstream(level, std::ios::binary | std::ios::trunc) << text;
    }

    // Declared before data, whose initializer uses it; members are built in the order of their
    // declaration.
    furrow::testing::TempDirectory dir;
    std::filesystem::path data = dir / "data";
    const std::string problem =
        "Level1.json: /templates/0/children/0/instance: template levels/Level1 places an "
        "instance of itself (levels/Level1 -> levels/Level1)";
};

TEST_F(BrokenScene, TheGameStopsWithTheSceneThatCannotLoadAsItsErrorOnce) {
    const furrow::testing::FurrowResult played =
        runFurrow("--data " + data.string() + " play --autopilot --fresh");
    EXPECT_EQ(played.exitCode, 2) << played.output;
    EXPECT_NE(played.output.find("01-plough.scenario:5: the scene Level cannot be loaded\n"),
              std::string::npos)
        << played.output;
    EXPECT_EQ(countOf(played.output, problem), 1u) << played.output;
    // The run must end on the load error itself, not go on waiting for a scene that never comes
    // until a step times out.
    EXPECT_EQ(played.output.find("timed out"), std::string::npos) << played.output;
}

TEST_F(BrokenScene, CheckSaysTheProblemOnce) {
    const furrow::testing::FurrowResult checked = runFurrow("--data " + data.string() + " check");
    EXPECT_EQ(checked.exitCode, 2) << checked.output;
    EXPECT_EQ(countOf(checked.output, problem), 1u) << checked.output;
}

} // namespace
