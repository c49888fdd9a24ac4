// The tag table (data/tags.json): any file gives a table that knows the engine's tags, every tag it
// lists and the first member of every numbered family, or one line naming the file.

#include "Fuzzing.h"

#include "platform/scene/TagTable.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const furrow::fuzz::ScratchFolder folder;
    const auto file = folder.write("tags.json", furrow::fuzz::text(data, size));
    std::string error;
    const auto table = furrow::TagTable::read(file, error);
    if (!table) {
        furrow::fuzz::expectOneLine("TagTable::read", error);
        return 0;
    }
    if (!table->contains("Untagged") || !table->contains("MainCamera")) {
        furrow::fuzz::fail("TagTable::read", "the engine's own tags are missing");
    }
    for (const std::string& tag : table->tags()) {
        if (!table->contains(tag)) {
            furrow::fuzz::fail("TagTable::contains", "a listed tag is not contained: " + tag);
        }
    }
    for (const std::string& prefix : table->numbered()) {
        if (!table->contains(prefix + "1") || table->contains(prefix + "01")) {
            furrow::fuzz::fail("TagTable::contains", "the numbered family is misread: " + prefix);
        }
    }
    return 0;
}
