// The build list (data/scenes/build.json): any file gives a list in which every scene is found at its
// own index, or one line naming the file.

#include "Fuzzing.h"

#include "platform/scene/BuildList.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const furrow::fuzz::ScratchFolder folder;
    const auto file = folder.write("build.json", furrow::fuzz::text(data, size));
    std::string error;
    const auto list = furrow::BuildList::read(file, error);
    if (!list) {
        furrow::fuzz::expectOneLine("BuildList::read", error);
        return 0;
    }
    const int count = static_cast<int>(list->scenes().size());
    for (int index = 0; index < count; ++index) {
        const std::string* name = list->nameAt(index);
        if (name == nullptr || name->empty() || list->indexOf(*name) != index) {
            furrow::fuzz::fail("BuildList", "a scene is not found at its own index");
        }
    }
    if (list->nameAt(count) != nullptr || list->nameAt(-1) != nullptr) {
        furrow::fuzz::fail("BuildList::nameAt", "an index outside the list names a scene");
    }
    return 0;
}
