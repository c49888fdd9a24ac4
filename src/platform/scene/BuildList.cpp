/*
 * Reads the ordered scene list from JSON and maps between scene names and build indices. read()
 * checks the entries before it makes a BuildList, so a bad file gives an error and never a partial
 * list.
 */
#include "platform/scene/BuildList.h"

#include "platform/scene/JsonFile.h"

#include <fmt/format.h>

#include <unordered_set>

namespace furrow {

std::optional<BuildList> BuildList::read(const std::filesystem::path& path, std::string& error) {
    auto doc = readJsonFile(path, error);
    if (!doc) {
        return std::nullopt;
    }
    // A root that is no object takes end() and fails the same test as a missing "scenes".
    const auto scenes = doc->is_object() ? doc->find("scenes") : doc->end();
    if (scenes == doc->end() || !scenes->is_array()) {
        error = fmt::format("{}: /scenes: expected a list of scene names", path.string());
        return std::nullopt;
    }
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const auto& entry = (*scenes)[i];
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
            error = fmt::format("{}: /scenes/{}: a scene name is a non-empty string", path.string(), i);
            return std::nullopt;
        }
        // The insert fails for a name already seen. Names must be unique because indexOf() stops
        // at the first match.
        if (!seen.insert(entry.get<std::string>()).second) {
            error = fmt::format("{}: /scenes/{}: {} is listed twice", path.string(), i,
                                describeKey(entry.get<std::string>()));
            return std::nullopt;
        }
        names.push_back(entry.get<std::string>());
    }
    return BuildList(std::move(names));
}

const std::string* BuildList::nameAt(int index) const noexcept {
    // With four scenes, 0 to 3 are valid; -1, which indexOf() returns for an unknown name, gives
    // null.
    if (index < 0 || static_cast<std::size_t>(index) >= scenes_.size()) {
        return nullptr;
    }
    return &scenes_[static_cast<std::size_t>(index)];
}

int BuildList::indexOf(std::string_view name) const noexcept {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace furrow
