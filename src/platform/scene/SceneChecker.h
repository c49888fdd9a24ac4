#pragma once
// `furrow check`: the loader's validation of a scene or template file, plus what the game would
// only discover while playing:
//   - a reference (or text) field declared Required left empty, or such an enum left at "None"
//     (a mesh renderer without a mesh);
//   - a MessageUpwards field naming a method that no component on its object or above offers
//     (unless the object, or one above it, is marked "parentedAtRunTime": the game puts it under
//     its receiver while playing, as a crane does with the load it hooks);
//   - a tag outside the tag table, on an object or in a field declared as holding tags;
//   - a build list entry without a scene file.
// Event lists naming a method that does not exist are refused by the loader already.

#include "platform/scene/TagTable.h"

#include <filesystem>
#include <string>
#include <vector>

namespace furrow {

class SceneChecker {
public:
    SceneChecker(std::vector<std::filesystem::path> templateDirs, TagTable tags);

    /// Every finding of one scene or template file, one line each (every finding is an error).
    [[nodiscard]] std::vector<std::string> check(const std::filesystem::path& file) const;
    /// A finding for each build list entry that names no scene file in `sceneDir`.
    [[nodiscard]] std::vector<std::string> checkBuildList(const std::filesystem::path& sceneDir) const;

private:
    std::vector<std::filesystem::path> templateDirs_;
    TagTable tags_;
};

} // namespace furrow
