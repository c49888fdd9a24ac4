// Field values written as scripts write them.

#include "platform/script/FieldValue.h"

#include "platform/core/Declare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace furrow {
namespace {

// The lists and the number take part through declare, which is what lets a field be looked up by
// name.
struct Sample {
    static constexpr std::string_view recordName = "Sample";
    int count = 1;
    std::vector<int> steps{7, 8};
    std::vector<std::string> names;
    static void declare(RecordBuilder<Sample>& r) {
        r.fields<&Sample::count, &Sample::steps, &Sample::names>();
    }
};

// Goes the way a script does: from the field's name to its type and address, then to the parser.
// The field must be one listed in declare. Sample holds no references, so the finder has nothing
// to return.
bool assign(Sample& sample, std::string_view field, std::string_view text, std::string& error) {
    const FieldInfo* info = recordOf<Sample>().findField(field);
    const ReferenceFinder none = [](std::string_view, bool) -> Object* { return nullptr; };
    return assignFieldValue(*info->type, info->address(&sample), text, none, error);
}

TEST(FieldValue, ListsAreWrittenAsCommaSeparatedItemsAndABadItemChangesNothing) {
    Sample sample;
    std::string error;
    EXPECT_TRUE(assign(sample, "names", "ca-app-pub-1/2, ca-app-pub-3/4", error)) << error;
    EXPECT_EQ(sample.names, (std::vector<std::string>{"ca-app-pub-1/2", "ca-app-pub-3/4"}));
    // The brackets are optional: the names above were given without them.
    EXPECT_TRUE(assign(sample, "steps", "[1, 2, 3]", error)) << error;
    EXPECT_EQ(sample.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(assign(sample, "names", "", error)) << error;
    EXPECT_TRUE(sample.names.empty());

    // The valid 4 comes before the bad item, yet steps keeps 1, 2, 3, so a list is replaced only
    // once all its items have parsed. Items are counted from one, which makes "five" item 2.
    EXPECT_FALSE(assign(sample, "steps", "4, five, 6", error));
    EXPECT_EQ(error, "item 2: expected a whole number, found \"five\"");
    EXPECT_EQ(sample.steps, (std::vector<int>{1, 2, 3})) << "left as it was";
    EXPECT_FALSE(assign(sample, "count", "2.5", error));
    EXPECT_EQ(sample.count, 1);
}

} // namespace
} // namespace furrow
