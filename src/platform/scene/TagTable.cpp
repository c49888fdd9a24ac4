#include "platform/scene/TagTable.h"

#include "platform/core/GameObject.h"
#include "platform/scene/JsonFile.h"

#include <fmt/format.h>

namespace furrow {

TagTable::TagTable() {
    tags_.emplace(kUntagged);
    tags_.emplace(kMainCameraTag);
}

std::optional<TagTable> TagTable::read(const std::filesystem::path& path, std::string& error) {
    const auto doc = readJsonFile(path, error);
    if (!doc) {
        return std::nullopt;
    }
    const auto tags = doc->is_object() ? doc->find("tags") : doc->end();
    if (tags == doc->end() || !tags->is_array()) {
        error = fmt::format("{}: /tags: expected a list of tag names", path.string());
        return std::nullopt;
    }
    TagTable table;
    for (std::size_t i = 0; i < tags->size(); ++i) {
        const auto& tag = (*tags)[i];
        if (!tag.is_string() || tag.get_ref<const std::string&>().empty()) {
            error = fmt::format("{}: /tags/{}: a tag is a non-empty string", path.string(), i);
            return std::nullopt;
        }
        table.tags_.insert(tag.get<std::string>());
    }
    return table;
}

} // namespace furrow
