// The scenario reference the README (or a page under docs/) shows is the text of the step and
// condition tables, so that a step added to the table is documented where contributors read.
#include "platform/script/Scenario.h"
#include "platform/script/ScenarioSteps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace furrow {
namespace {

const std::filesystem::path kSource = FURROW_SOURCE_DIR;
constexpr std::string_view kMarker = "<!-- scenario reference";

struct Found {
    std::filesystem::path file;
    std::string block;
};

/// Every fenced block that follows the marker line, in the README and the pages under docs/.
std::vector<Found> referenceBlocks() {
    std::vector<std::filesystem::path> pages = {kSource / "README.md"};
    if (std::filesystem::is_directory(kSource / "docs")) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource / "docs")) {
            if (entry.path().extension() == ".md") {
                pages.push_back(entry.path());
            }
        }
    }
    std::vector<Found> found;
    for (const std::filesystem::path& page : pages) {
        std::ifstream in(page);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.starts_with(kMarker)) {
                continue;
            }
            Found block{page, {}};
            std::getline(in, line); // the opening fence
            while (std::getline(in, line) && !line.starts_with("```")) {
                block.block += line + "\n";
            }
            found.push_back(block);
        }
    }
    return found;
}

TEST(ScenarioReference, TheDocumentedReferenceIsTheTablesText) {
    const std::vector<Found> blocks = referenceBlocks();
    ASSERT_EQ(blocks.size(), 1u) << "one block after a line starting \"" << kMarker
                                 << "\" in README.md or docs/, found " << blocks.size();
    EXPECT_EQ(blocks[0].block, scenarioReference())
        << blocks[0].file << " shows another scenario reference than the tables; the tables' text is:\n"
        << scenarioReference();
}

TEST(ScenarioReference, EveryEntryIsDocumentedUnderItsKeywordAndReachedByIt) {
    // Each step's reference starts with its keyword, and a line starting with the keyword is read
    // as that step (the longest keyword wins), so the table cannot hold an entry no line reaches.
    for (const StepType& type : stepTypes()) {
        EXPECT_TRUE(type.reference.starts_with(std::string(type.keyword) + " ")) << type.keyword;
        std::string error;
        const auto scenario = parseScenario(std::string(type.keyword) + " x", "s", error);
        if (scenario) {
            EXPECT_EQ(scenario->steps[0].type, &type) << type.keyword;
        } else {
            EXPECT_EQ(error.find("unknown command"), std::string::npos) << type.keyword << ": " << error;
            EXPECT_EQ(error.find("expected"), std::string::npos) << type.keyword << ": " << error;
        }
    }
    for (const ConditionType& type : conditionTypes()) {
        EXPECT_TRUE(type.reference.starts_with(std::string(type.keyword) + " ")) << type.keyword;
        std::string error;
        if (!parseScenario("expect " + std::string(type.keyword) + " x", "s", error)) {
            EXPECT_EQ(error.find("unknown condition"), std::string::npos) << type.keyword << ": " << error;
        }
    }
}

} // namespace
} // namespace furrow
