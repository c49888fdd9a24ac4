#pragma once
// Builds the objects, templates and assets of a scene file from the class declarations. Loading is
// all or nothing: every problem (unknown class or field, wrong type, dangling reference, duplicate
// id...) is one line naming the file, the object path and the field, and JSON pointer; when there is
// any, everything the load created is destroyed again before any of it woke.
//
// File format (data/scenes/scene.schema.json is generated from the declarations):
//   { "scene": "MainMenu",                         optional; the file name otherwise
//     "assets":    [ { "class": "AudioClip", "name": "click", ...fields } ],
//     "templates": [ object, ... ],                 copied by Instantiate, never active
//     "objects":   [ object, ... ] }
//   object: { "name": "Tractor", "id": "tractor", "tag": "Player", "active": true,
//             "parentedAtRunTime": false (true: the game puts it under its receiver while playing),
//             "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//             "components": [ { "class": "Relay", "id": "relay", ...fields } ],
//             "children": [ object, ... ] }
//   instance (where an object may stand): { "instance": "Car" or "levels/Level3", "unpack": false,
//             the object keys above but "name" and "id" optional, "SomeComponent": { fields to change },
//             "overrides": { "Path/Below/Root": { tag, active, transform, components, children,
//                                                 "SomeComponent": { fields to change } } } }
//   The template is built again for each instance, in a scope of its own (its ids and its paths,
//   which start with its name, reach the instance's objects); the changes are read in the placing
//   file. Unpacked, the template's children are placed without its root.
//   references: "#id" (an object or component of the same file), "Level/Tractor" (a path of names
//   from a root of the file, or from one of its templates), "template:Car" or "template:Car/Wheel" (a
//   template of the scene, or the file templates/Car.json), an asset's name, or null. A reference to a
//   component or transform names the object that carries it (or the component's id).

#include "platform/core/GameObject.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace furrow {

class Engine;

/// A parsed scene or template file. The document is held by pointer so that this header (and the
/// scene manager's, which includes it) needs only the JSON library's declarations.
struct SceneFile {
    SceneFile(std::string path, nlohmann::json doc);
    SceneFile(SceneFile&&) noexcept;
    SceneFile& operator=(SceneFile&&) noexcept;
    ~SceneFile();

    std::string path; // as shown in error lines
    [[nodiscard]] const nlohmann::json& doc() const noexcept { return *doc_; }

private:
    std::unique_ptr<nlohmann::json> doc_;
};

/// What one load created.
struct BuiltScene {
    std::string name;
    std::vector<GameObject*> roots;
    std::vector<GameObject*> templates; // template roots, of the file and of the template files it uses
    /// Objects the file marks "parentedAtRunTime": the game puts them under their receiver later.
    std::vector<GameObject*> parentedAtRunTime;
};

class SceneLoader {
public:
    /// Template files ("NAME.json") are looked up in `templateDirs`, in order.
    SceneLoader(Engine& engine, std::vector<std::filesystem::path> templateDirs);

    /// Builds the file's content; false (nothing left behind) with one line per problem otherwise
    /// (printable: what the file says is shown with its control characters escaped).
    bool build(const SceneFile& file, BuiltScene& out, std::vector<std::string>& problems);

    /// Loads the template file NAME.json and returns its template NAME; null with problems otherwise.
    GameObject* loadTemplate(std::string_view name, std::vector<std::string>& problems);

    /// The scene name of a file: its "scene" entry, or the file name without extension.
    [[nodiscard]] static std::string sceneName(const SceneFile& file);

private:
    Engine& engine_;
    std::vector<std::filesystem::path> templateDirs_;
};

} // namespace furrow
