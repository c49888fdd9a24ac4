/*
 * Compares the tags used in code with the project's tag table, then runs the scene checker over a
 * small scene written on the spot. Both tests load the table through one helper.
 */
#include "task/Tags.h"

#include "platform/scene/SceneChecker.h"
#include "platform/scene/TagTable.h"

#include "support/TempDirectory.h"

#include <gmock/gmock.h>

#include <fstream>

namespace furrow {
namespace {

TagTable gameTags() {
    std::string error;
    auto table = TagTable::read(FURROW_SOURCE_DIR "/data/tags.json", error);
    EXPECT_TRUE(table) << error;
    // A failed read yields an empty table, so the caller carries on without dereferencing an empty
    // result.
    return table ? *table : TagTable{};
}

TEST(TagVocabulary, TheCheckersTableHoldsEveryTagTheCodeTestsOrSets) {
    const TagTable table = gameTags();
    for (std::string_view tag : tags::kAll) {
        EXPECT_TRUE(table.contains(tag)) << tag << " is missing from data/tags.json";
    }
}

TEST(TagVocabulary, TheCheckerReportsMisspeltTagsOnObjectsAndInTagFields) {
    const testing::TempDirectory dir; // of this process alone: other checkouts run the same test at once
    const std::filesystem::path file = dir / "misspelt_tag.json";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // checker opens it.
    std::ofstream(file) << R"({ "objects": [
        { "name": "Crate", "tag": "PickMe" },
        { "name": "Fruit", "tag": "TreeHighligh" },
        { "name": "Loader", "tag": "loader" } ] })";
    const SceneChecker checker({}, gameTags());
    EXPECT_THAT(checker.check(file), ::testing::ElementsAre(::testing::HasSubstr(
                                         "Loader: tag \"loader\" is not in the tag table")));
}

} // namespace
} // namespace furrow
