#include "platform/scene/SceneLoader.h"

#include "platform/core/PrintableText.h"
#include "platform/scene/detail/SceneBuild.h"

#include <nlohmann/json.hpp>

namespace furrow {

using detail::SceneBuild;

namespace {

/// The problems from `from` on show keys, names and texts of the file as they are: each is made
/// printable, so that a line break or a control character in the file cannot split or garble it.
void makePrintable(std::vector<std::string>& problems, std::size_t from) {
    for (std::size_t i = from; i < problems.size(); ++i) {
        problems[i] = printableText(problems[i]);
    }
}

} // namespace

SceneLoader::SceneLoader(Engine& engine, std::vector<std::filesystem::path> templateDirs)
    : engine_(engine)
    , templateDirs_(std::move(templateDirs)) {}

// The document sits on the heap, so its address stays the same when the SceneFile is moved.
SceneFile::SceneFile(std::string path, nlohmann::json doc)
    : path(std::move(path))
    , doc_(std::make_unique<nlohmann::json>(std::move(doc))) {}
// A SceneFile that has been moved from no longer has a document and can only be assigned to or
// destroyed.
SceneFile::SceneFile(SceneFile&&) noexcept = default;
SceneFile& SceneFile::operator=(SceneFile&&) noexcept = default;
SceneFile::~SceneFile() = default;

bool SceneLoader::build(const SceneFile& file, BuiltScene& out, std::vector<std::string>& problems) {
    out.name = sceneName(file);
    const std::size_t before = problems.size();
    SceneBuild build(engine_, templateDirs_, problems);
    const bool built = build.build(file, out);
    makePrintable(problems, before);
    return built;
}

GameObject* SceneLoader::loadTemplate(std::string_view name, std::vector<std::string>& problems) {
    const std::size_t before = problems.size();
    SceneBuild build(engine_, templateDirs_, problems);
    GameObject* found = build.loadTemplate(name);
    makePrintable(problems, before);
    return found;
}

std::string SceneLoader::sceneName(const SceneFile& file) {
    // The document may be anything that parsed, so its type is checked before the lookup. A
    // "scene" entry that is not a string is passed over here and reported by readFile.
    if (file.doc().is_object()) {
        if (const auto it = file.doc().find("scene"); it != file.doc().end() && it->is_string()) {
            return it->get<std::string>();
        }
    }
    // The file name without folder and extension: "scenes/Dock.json" gives Dock.
    return std::filesystem::path(file.path).stem().string();
}

} // namespace furrow
