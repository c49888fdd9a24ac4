/*
 * Writes faulty build lists to a temporary file and checks that BuildList::read refuses each with
 * one exact message, made of the file path, the JSON place and the reason.
 */
#include "platform/scene/BuildList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace furrow {
namespace {

TEST(BuildListTest, AListThatIsNoListOfDistinctNamesIsOneErrorNamingThePlace) {
    // The process id keeps test runs at the same time from overwriting each other's file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("furrow_build_list_" + std::to_string(::getpid()) + ".json");
    const std::pair<const char*, const char*> cases[] = {
        {R"({"scenes": "Start"})", ": /scenes: expected a list of scene names"},
        {R"({"scenes": ["Start", ""]})", ": /scenes/1: a scene name is a non-empty string"},
        {R"({"scenes": ["Start", "Level", "Level"]})", ": /scenes/2: Level is listed twice"},
        // A line break in a name is shown escaped, so the error stays one line.
        {R"({"scenes": ["Le\nvel", "Le\nvel"]})", ": /scenes/1: Le\\nvel is listed twice"},
    };
    for (const auto& [text, what] : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // read opens it.
        std::ofstream(file) << text;
        std::string error;
        EXPECT_FALSE(BuildList::read(file, error)) << text;
        EXPECT_EQ(error, file.string() + what) << text;
    }
    std::filesystem::remove(file);
}

} // namespace
} // namespace furrow
