/*
 * Writes small tag tables to a file and reads them back through TagTable::read. One test checks
 * which tags a table with a numbered family contains, the other that a misshapen table yields no
 * table and a one-line error starting with the file's path and naming the faulty entry.
 */
#include "platform/scene/TagTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace furrow {
namespace {

class TagTableTest : public ::testing::Test {
protected:
    // The test name and process id keep tests that run at the same time from sharing a file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        (std::string("furrow_tags_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
         std::to_string(::getpid()) + ".json");
    ~TagTableTest() override { std::filesystem::remove(file); }

    // Opening the stream truncates the file, so a test can call this in a loop and each read sees
    // only the latest text.
    std::optional<TagTable> read(const std::string& text, std::string& error) {
        std::ofstream(file) << text;
        return TagTable::read(file, error);
    }
};

TEST_F(TagTableTest, ANumberedFamilyHoldsItsPrefixFollowedByAWholeNumberFromOne) {
    std::string error;
    const auto table = read(R"({"tags": ["Player", "Park_1"], "numbered": ["S"]})", error);
    ASSERT_TRUE(table) << error;
    // S0 fails because counting starts at one, and S01 because of its leading zero. Park_1 is
    // listed as a plain tag, so it brings no Park_2 with it. Untagged is known without being
    // listed.
    const std::pair<const char*, bool> cases[] = {
        {"S1", true}, {"S12", true},    {"S0", false},     {"S01", false},
        {"S", false}, {"s1", false},    {"AS1", false},    {"S1a", false},
        {"1", false}, {"Park_1", true}, {"Park_2", false}, {"Untagged", true},
    };
    for (const auto& [tag, known] : cases) {
        EXPECT_EQ(table->contains(tag), known) << tag;
    }
}

TEST_F(TagTableTest, AMisshapenFamilyIsOneErrorNamingThePlace) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"tags": [], "numbered": "S"})", "/numbered: expected a list of prefixes"},
        {R"({"tags": [], "numbered": [""]})", "/numbered/0: a prefix is a non-empty string"},
        {R"({"tags": [], "numberd": ["S"]})", "/numberd: unknown entry (expected tags, numbered)"},
        {R"({"tags": [], "numbered": ["S", "Floo2"]})", "/numbered/1: a prefix does not end in a digit"},
        // A line break in a key is shown escaped, so the error stays one line.
        {R"({"tags": [], "num\nbered": ["S"]})", "/num\\nbered: unknown entry (expected tags, numbered)"},
    };
    for (const auto& [text, what] : cases) {
        std::string error;
        EXPECT_FALSE(read(text, error));
        EXPECT_NE(error.find(what), std::string::npos) << error;
        // rfind limited to position 0 matches only when the error begins with the path.
        EXPECT_EQ(error.rfind(file.string(), 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

} // namespace
} // namespace furrow
