#include "interaction/Tags.h"

#include "platform/scene/TagTable.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

TEST(TagVocabulary, TheCheckersTableHoldsEveryTagTheCodeTestsOrSets) {
    std::string error;
    const auto table = TagTable::read(FURROW_SOURCE_DIR "/data/tags.json", error);
    ASSERT_TRUE(table) << error;
    for (std::string_view tag : tags::kAll) {
        EXPECT_TRUE(table->contains(tag)) << tag << " is missing from data/tags.json";
    }
}

} // namespace
} // namespace furrow
