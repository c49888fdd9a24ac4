#include "platform/scene/SceneLoader.h"

#include "platform/scene/detail/SceneBuild.h"

#include <nlohmann/json.hpp>

namespace furrow {

using detail::SceneBuild;

SceneLoader::SceneLoader(Engine& engine, std::vector<std::filesystem::path> templateDirs)
    : engine_(engine)
    , templateDirs_(std::move(templateDirs)) {}

SceneFile::SceneFile(std::string path, nlohmann::json doc)
    : path(std::move(path))
    , doc_(std::make_unique<nlohmann::json>(std::move(doc))) {}
SceneFile::SceneFile(SceneFile&&) noexcept = default;
SceneFile& SceneFile::operator=(SceneFile&&) noexcept = default;
SceneFile::~SceneFile() = default;

bool SceneLoader::build(const SceneFile& file, BuiltScene& out, std::vector<std::string>& problems) {
    out.name = sceneName(file);
    SceneBuild build(engine_, templateDirs_, problems);
    return build.build(file, out);
}

GameObject* SceneLoader::loadTemplate(std::string_view name, std::vector<std::string>& problems) {
    SceneBuild build(engine_, templateDirs_, problems);
    return build.loadTemplate(name);
}

std::string SceneLoader::sceneName(const SceneFile& file) {
    if (file.doc().is_object()) {
        if (const auto it = file.doc().find("scene"); it != file.doc().end() && it->is_string()) {
            return it->get<std::string>();
        }
    }
    return std::filesystem::path(file.path).stem().string();
}

} // namespace furrow
