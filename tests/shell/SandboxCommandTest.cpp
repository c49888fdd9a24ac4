// `furrow play sandbox/NAME` and `furrow play --list`.
#include "support/RunFurrow.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using furrow::testing::runFurrow;

// The list is searched for the name with two spaces behind it, the least gap there is between a
// name and its description.
TEST(SandboxCommand, ListsTheSandboxesAndPlaysOneByItsScriptWithTheTranscript) {
    const furrow::testing::FurrowResult list = runFurrow("play --list");
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_NE(list.output.find("sandbox/touch_driving  "), std::string::npos) << list.output;

    const furrow::testing::FurrowResult played = runFurrow("play sandbox/touch_driving");
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("scene    load touch_driving"), std::string::npos) << played.output;
    // The line number belongs to the sandbox's script: adding or removing a line above that check
    // in the script changes this text, and the test has to follow.
    EXPECT_NE(played.output.find("check    ok line 7: field Car CarController.speed > 20"), std::string::npos)
        << played.output;
}

// Walks the scene files and looks each one up in the list, so a new sandbox is covered as soon as
// its scene is in the folder.
TEST(SandboxCommand, EverySandboxIsListedWithTheOneLineDescriptionOfItsScene) {
    const furrow::testing::FurrowResult list = runFurrow("play --list");
    ASSERT_EQ(list.exitCode, 0) << list.output;
    const std::filesystem::path scenes = std::filesystem::path(FURROW_SOURCE_DIR) / "data/scenes/sandbox";
    int sandboxes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scenes)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        ++sandboxes;
        const std::string name = entry.path().stem().string();
        std::ifstream in(entry.path());
        // With false as the last argument a malformed file gives a discarded value instead of an
        // exception. It is no object, so the assertion below fails with the sandbox's name.
        const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
        // A scene that is no object and one without the key both end up at end(), so a single
        // comparison covers the two.
        const auto description = scene.is_object() ? scene.find("description") : scene.end();
        ASSERT_TRUE(description != scene.end() && description->is_string()) << name << " has no description";
        const std::string text = description->get<std::string>();
        EXPECT_FALSE(text.empty()) << name;
        // The list gives each sandbox one line, and a line break in the description would split
        // it.
        EXPECT_EQ(text.find('\n'), std::string::npos) << name;
        // The name, padded to the longest name, then the description, on a line of its own.
        const std::size_t at = list.output.find("sandbox/" + name + " ");
        // The search text ends in a space so that a name which is the beginning of a longer one
        // doesn't match the longer one's line: "sandbox/kick " isn't found in "sandbox/kick_far ".
        ASSERT_NE(at, std::string::npos) << name << " is not listed:\n" << list.output;
        // If the entry were the last text without a line break, end would be npos and substr would
        // take everything that is left.
        const std::size_t end = list.output.find('\n', at);
        const std::string line = list.output.substr(at, end - at);
        // Only the end of the line is compared, as the number of padding spaces depends on the
        // longest name; two of them remain even after that one.
        EXPECT_TRUE(line.ends_with("  " + text)) << line;
    }
    // An empty folder would skip the loop and pass without having checked anything.
    EXPECT_GT(sandboxes, 0);
}

// The program finds the data next to itself, from any working directory, or where --data says.
TEST(SandboxCommand, TheDataIsFoundFromAnyDirectoryOrWhereDataNamesIt) {
    const std::string furrow = furrow::testing::furrowBinary();
    // The list from the test's own working directory is the reference that the runs from elsewhere
    // must match exactly.
    const furrow::testing::FurrowResult here = runFurrow("play --list");
    ASSERT_EQ(here.exitCode, 0) << here.output;
    // Three ways to the same data: no option at all, --data behind the command and --data in front
    // of it. FURROW_SOURCE_DIR is joined to its neighbours by the compiler, so it has to be a
    // string literal.
    for (const std::string& elsewhere :
         {"cd / && " + furrow + " play --list",
          "cd / && " + furrow + " play --list --data " + FURROW_SOURCE_DIR "/data",
          "cd / && " + furrow + " --data " FURROW_SOURCE_DIR "/data play --list"}) {
        SCOPED_TRACE(elsewhere);
        const furrow::testing::FurrowResult list = furrow::testing::runCommand(elsewhere);
        EXPECT_EQ(list.exitCode, 0) << list.output;
        EXPECT_EQ(list.output, here.output);
    }
    // Listing needs only the scene folder, so a sandbox is also played from the root directory to
    // show that what a run loads is found there too.
    const furrow::testing::FurrowResult played =
        furrow::testing::runCommand("cd / && " + furrow + " play sandbox/touch_driving");
    EXPECT_EQ(played.exitCode, 0) << played.output;

    // The whole output is compared, so the error must come alone, without a partial list before
    // it.
    const furrow::testing::FurrowResult nowhere = runFurrow("play --list --data /nonexistent");
    EXPECT_EQ(nowhere.exitCode, 2) << nowhere.output;
    EXPECT_EQ(nowhere.output, "furrow play --list: no folder /nonexistent/scenes/sandbox; name the data "
                              "directory with --data DIR\n");
}

// Options that the other would make pointless are refused rather than ignored.
TEST(SandboxCommand, ConflictingOptionsAreRefused) {
    // Each pair is refused by a message naming both sides. The cases with a sandbox put it last,
    // behind the option it conflicts with.
    const struct {
        const char* arguments;
        const char* error;
    } cases[] = {
        {"play --list sandbox/kick", "SANDBOX excludes --list"},
        {"play --autopilot sandbox/kick", "SANDBOX excludes --autopilot"},
        {"play --scripts /nonexistent sandbox/kick", "SANDBOX excludes --scripts"},
        {"play --list --autopilot", "--list excludes --autopilot"},
        {"play --list --scripts data/scripts", "--list excludes --scripts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const furrow::testing::FurrowResult result = runFurrow(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_NE(result.output.find(c.error), std::string::npos) << result.output;
        // The refusal has to come before the game starts, so no scene may have been loaded.
        EXPECT_EQ(result.output.find("scene    load"), std::string::npos) << result.output;
    }
}

TEST(SandboxCommand, ANameThatIsNoSandboxIsOneClearError) {
    // The cases are a path that climbs out of the sandbox folder, a prefix with no name, a name
    // with no prefix, and a well-formed name without a scene. Only the last gets as far as a file
    // name; the others are turned down for their form, so "sandbox/../Level" can't reach a scene
    // one folder up.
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

// The README's table is where a newcomer reads what each sandbox shows: every sandbox is a row
// with the description its scene gives.
TEST(SandboxCommand, TheReadmeTableNamesEverySandboxWithItsDescription) {
    const std::filesystem::path source(FURROW_SOURCE_DIR);
    std::ifstream readmeFile(source / "README.md");
    // The extra parentheses around the first argument are needed: without them the line would
    // declare a function named readme instead of a string.
    const std::string readme((std::istreambuf_iterator<char>(readmeFile)), std::istreambuf_iterator<char>());
    // A file that can't be opened reads as empty text, and stopping here gives one failure instead
    // of one for every sandbox.
    ASSERT_FALSE(readme.empty());
    for (const auto& entry : std::filesystem::directory_iterator(source / "data/scenes/sandbox")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
        std::string description =
            scene.is_object() ? scene.value("description", std::string{}) : std::string{};
        // Only the scene's text is changed, so a description "a|b" has to stand in the README as
        // "a/b".
        std::replace(description.begin(), description.end(), '|', '/'); // a table cell holds no bar
        // The row must match to the character, with single spaces around the cells; a table padded
        // into even columns would not be found.
        const std::string row = "| `" + entry.path().stem().string() + "` | " + description + " |";
        EXPECT_NE(readme.find(row), std::string::npos) << "README.md has no row " << row;
    }
}

} // namespace
