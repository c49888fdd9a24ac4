#include "platform/scene/SceneLoader.h"

#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/core/detail/SceneBuilding.h"
#include "platform/scene/AssetLibrary.h"
#include "platform/scene/JsonFile.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <unordered_map>

namespace furrow {

using nlohmann::json;

namespace {

/// One file taking part in a load: the scene file itself or a template file it uses.
struct Scope {
    std::string file;
    const json* doc = nullptr;
    std::vector<GameObject*> roots;
    std::unordered_map<std::string_view, GameObject*> templates;
    std::unordered_map<std::string_view, Object*> ids;
    // For the scope of one placed instance: the template's name, by which the template's own
    // paths start, and what the instance placed (its root, or an unpacked template's children).
    std::string instanceOf;
    std::vector<GameObject*> placed;
    bool unpacked = false;
};

/// Where a template placed as an instance is written.
struct TemplateSource {
    std::string file;
    const json* doc = nullptr;
    const json* node = nullptr;
    std::string pointer;
};

/// Which entries an object entry of a scene file may hold.
enum class EntryContext {
    Object,   // a new object: name, id, tag, active, transform, components, children
    Instance, // an instance's root: as an object, plus Class: {fields} to change its components
    Override  // an object inside an instance: as an instance's root, without name and id
};

/// The object at `path` below what an instance placed; the root itself for an empty path.
GameObject* findPlaced(const Scope& scope, std::string_view path) {
    if (!scope.unpacked) {
        if (scope.placed.empty()) {
            return nullptr;
        }
        Transform* below = scope.placed.front()->transform().Find(path);
        return below != nullptr ? &below->gameObject() : nullptr;
    }
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* object : scope.placed) {
        if (!path.empty() && object->name() == first) {
            Transform* below = object->transform().Find(rest);
            return below != nullptr ? &below->gameObject() : nullptr;
        }
    }
    return nullptr;
}

/// A template name as an instance gives it: NAME or folder/NAME, nothing that climbs out.
bool isTemplateName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) {
        return false;
    }
    while (!name.empty()) {
        const std::size_t slash = name.find('/');
        const std::string_view segment = name.substr(0, slash);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        name = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
    }
    return true;
}

/// Fields still to be set once every object of the load exists (references may point anywhere).
struct PendingFields {
    Scope* scope = nullptr;
    Object* owner = nullptr;
    GameObject* object = nullptr; // null for assets
    const ClassDecl* decl = nullptr;
    const json* node = nullptr;
    std::string pointer;
};

std::string escapePointer(std::string_view key) {
    std::string escaped;
    for (const char c : key) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

bool isSceneClass(const ClassDecl& decl) {
    return decl.isA(declOf<Component>()) || &decl == &declOf<GameObject>();
}

const char* jsonKind(const json& value) {
    return value.type_name();
}

/// A JSON integer that fits an int; a larger one would wrap into some other number.
bool readInt(const json& value, int& out) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    if (!value.is_number_integer()) {
        return false;
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

/// A JSON number that fits a float; a larger one would become infinity.
bool readFloat(const json& value, float& out) {
    if (!value.is_number()) {
        return false;
    }
    const auto number = value.get<double>();
    if (!(std::abs(number) <= std::numeric_limits<float>::max())) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

class SceneBuild {
public:
    SceneBuild(Engine& engine, const std::vector<std::filesystem::path>& templateDirs,
               std::vector<std::string>& problems)
        : engine_(engine)
        , templateDirs_(templateDirs)
        , problems_(problems) {}

    bool build(const SceneFile& file, BuiltScene& out) {
        const std::size_t problemsBefore = problems_.size();
        {
            detail::SceneBuilding::ActivationBatch batch(engine_);
            Scope& scope = addScope(file.path, file.doc());
            readFile(scope, true);
            runPending();
            if (problems_.size() != problemsBefore) {
                for (GameObject* object : created_) {
                    detail::SceneBuilding::destroyNow(engine_, *object);
                }
                return false;
            }
            out.roots = scope.roots;
            out.parentedAtRunTime = parentedAtRunTime_;
            for (GameObject* object : created_) {
                if (object->isTemplate()) {
                    out.templates.push_back(object);
                }
            }
            commitAssets();
        }
        return true;
    }

    GameObject* loadTemplate(std::string_view name) {
        const std::size_t problemsBefore = problems_.size();
        GameObject* found = nullptr;
        {
            detail::SceneBuilding::ActivationBatch batch(engine_);
            std::string why;
            found = templateFile(name, why);
            if (found == nullptr) {
                problems_.push_back(why);
            }
            runPending();
            if (problems_.size() != problemsBefore || found == nullptr) {
                for (GameObject* object : created_) {
                    detail::SceneBuilding::destroyNow(engine_, *object);
                }
                return nullptr;
            }
            commitAssets();
        }
        return found;
    }

private:
    Scope& addScope(std::string file, const json& doc) {
        Scope& scope = scopes_.emplace_back();
        scope.file = std::move(file);
        scope.doc = &doc;
        return scope;
    }

    // ---- problems -------------------------------------------------------------------------------

    void fileProblem(const Scope& scope, std::string_view pointer, std::string message) {
        problems_.push_back(fmt::format("{}: {}: {}", scope.file, pointer.empty() ? "/" : pointer, message));
    }

    static std::string objectLabel(const GameObject& object) {
        const GameObject* root = &object;
        while (root->parent() != nullptr) {
            root = root->parent();
        }
        return root->isTemplate() ? "template:" + object.path() : object.path();
    }

    /// A problem with a field value: file, object path, Class.field and the JSON pointer.
    void fieldProblem(std::string message) {
        std::string where;
        if (current_.object != nullptr) {
            where = objectLabel(*current_.object) + ": ";
        } else if (current_.owner != nullptr) {
            where = "asset " + current_.owner->name() + ": ";
        }
        problems_.push_back(
            fmt::format("{}: {}{}: {} (at {})", current_.scope->file, where, where_, message, pointer_));
    }

    // ---- structure ------------------------------------------------------------------------------

    void readFile(Scope& scope, bool sceneFile) {
        const json& doc = *scope.doc;
        if (!doc.is_object()) {
            fileProblem(scope, "", fmt::format("a scene file is a JSON object, found {}", jsonKind(doc)));
            return;
        }
        for (const auto& [key, value] : doc.items()) {
            if (key == "$schema") {
                continue;
            }
            if (key == "scene") {
                if (!value.is_string()) {
                    fileProblem(scope, "/scene", "the scene name is a string");
                }
            } else if (key == "description") {
                if (!value.is_string()) {
                    fileProblem(scope, "/description", "the description is one line of text");
                }
            } else if (key == "assets") {
                readAssets(scope, value);
            } else if (key == "templates") {
                readObjectList(scope, value, "/templates", nullptr, true);
            } else if (key == "objects") {
                if (!sceneFile) {
                    fileProblem(scope, "/objects", "a template file holds templates only");
                    continue;
                }
                readObjectList(scope, value, "/objects", nullptr, false);
            } else {
                fileProblem(
                    scope, "/" + escapePointer(key),
                    fmt::format(
                        "unknown entry \"{}\" (expected scene, description, assets, templates, objects)",
                        key));
            }
        }
    }

    void readAssets(Scope& scope, const json& list) {
        if (!list.is_array()) {
            fileProblem(scope, "/assets", "assets are a list");
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& node = list[i];
            std::string pointer = fmt::format("/assets/{}", i);
            if (!node.is_object()) {
                fileProblem(scope, pointer, "an asset is an object with class and name");
                continue;
            }
            const auto cls = node.find("class");
            const auto name = node.find("name");
            if (cls == node.end() || !cls->is_string() || name == node.end() || !name->is_string()) {
                fileProblem(scope, pointer, "an asset needs a \"class\" and a \"name\" (strings)");
                continue;
            }
            const std::string& className = cls->get_ref<const std::string&>();
            const std::string& assetName = name->get_ref<const std::string&>();
            const ClassDecl* decl = Registry::find(className);
            if (decl == nullptr || decl->createAsset == nullptr) {
                fileProblem(scope, pointer + "/class",
                            decl == nullptr ? fmt::format("unknown asset class {}", className)
                                            : fmt::format("{} is not an asset class", className));
                continue;
            }
            Object* existing = findAsset(assetName);
            if (existing != nullptr) {
                if (&existing->decl() != decl) {
                    fileProblem(scope, pointer + "/name",
                                fmt::format("asset {} is already a {}", assetName, existing->decl().name));
                } else if (stagedNames_.contains(assetName) && stagedScope_[assetName] == &scope) {
                    fileProblem(scope, pointer + "/name", fmt::format("duplicate asset name {}", assetName));
                }
                continue; // the first definition of an asset is the one the run uses
            }
            auto asset = std::unique_ptr<Object>(decl->createAsset());
            asset->setName(assetName);
            Object* staged = asset.get();
            staged_.push_back(std::move(asset));
            stagedNames_[staged->name()] = staged;
            stagedScope_[staged->name()] = &scope;
            if (const auto id = node.find("id"); id != node.end() && isReferenceId(*decl, *id)) {
                registerId(scope, *id, staged, pointer + "/id");
            }
            pending_.push_back({&scope, staged, nullptr, decl, &node, std::move(pointer)});
        }
    }

    Object* findAsset(std::string_view name) const {
        if (const auto it = stagedNames_.find(name); it != stagedNames_.end()) {
            return it->second;
        }
        const AssetLibrary* library = engine_.findService<AssetLibrary>();
        return library ? library->find(name) : nullptr;
    }

    void commitAssets() {
        if (staged_.empty()) {
            return;
        }
        AssetLibrary& library = engine_.service<AssetLibrary>();
        for (auto& asset : staged_) {
            library.add(std::move(asset));
        }
        staged_.clear();
    }

    void readObjectList(Scope& scope, const json& list, const std::string& pointer, GameObject* parent,
                        bool templates) {
        if (!list.is_array()) {
            fileProblem(scope, pointer, fmt::format("expected a list of objects, found {}", jsonKind(list)));
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            readObject(scope, list[i], fmt::format("{}/{}", pointer, i), parent, templates);
        }
    }

    /// Whether a component's or asset's "id" names it for references: always, unless its class
    /// declares a field of that name and the value is not a text (a counting mode, say).
    static bool isReferenceId(const ClassDecl& decl, const json& value) {
        return value.is_string() || decl.findField("id") == nullptr;
    }

    void registerId(Scope& scope, const json& id, Object* object, const std::string& pointer) {
        if (!id.is_string() || id.get_ref<const std::string&>().empty()) {
            fileProblem(scope, pointer, "an id is a non-empty string");
            return;
        }
        const std::string& text = id.get_ref<const std::string&>();
        if (!scope.ids.emplace(text, object).second) {
            fileProblem(scope, pointer, fmt::format("duplicate id \"{}\"", text));
        }
    }

    bool readVector(const json& value, float* out, std::size_t count) {
        if (!value.is_array() || value.size() != count) {
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!readFloat(value[i], out[i])) {
                return false;
            }
        }
        return true;
    }

    void readObject(Scope& scope, const json& node, const std::string& pointer, GameObject* parent,
                    bool asTemplate) {
        if (!node.is_object()) {
            fileProblem(scope, pointer, fmt::format("an object is a JSON object, found {}", jsonKind(node)));
            return;
        }
        if (node.contains("instance")) {
            readInstance(scope, node, pointer, parent, asTemplate);
            return;
        }
        const auto name = node.find("name");
        if (name == node.end() || !name->is_string()) {
            fileProblem(scope, pointer + "/name", "every object needs a \"name\" (a string)");
            return;
        }
        const std::string& objectName = name->get_ref<const std::string&>();
        Transform* parentTransform = parent ? &parent->transform() : nullptr;
        GameObject* object = asTemplate && parent == nullptr
                                 ? engine_.CreateTemplate(objectName)
                                 : engine_.CreateGameObject(objectName, parentTransform);
        if (parent == nullptr) {
            created_.push_back(object);
            if (asTemplate) {
                if (!scope.templates.emplace(objectName, object).second) {
                    fileProblem(scope, pointer + "/name",
                                fmt::format("duplicate template name {}", objectName));
                }
            } else {
                scope.roots.push_back(object);
            }
        }
        applyEntries(scope, *object, node, pointer, asTemplate, EntryContext::Object);
    }

    /// Sets what an object entry says on `object`: its id, tag, active flag and transform, the
    /// components and children it adds and, in an instance, the component fields it changes.
    void applyEntries(Scope& scope, GameObject& target, const json& node, const std::string& pointer,
                      bool asTemplate, EntryContext context) {
        GameObject* object = &target;
        const auto objectProblem = [&](std::string_view key, std::string message) {
            problems_.push_back(fmt::format("{}: {}: {}: {} (at {}/{})", scope.file, objectLabel(*object),
                                            key, message, pointer, escapePointer(key)));
        };
        for (const auto& [key, value] : node.items()) {
            if ((key == "name" && context != EntryContext::Override) ||
                (context == EntryContext::Instance &&
                 (key == "instance" || key == "unpack" || key == "overrides"))) {
                continue;
            }
            if (key == "id" && context != EntryContext::Override) {
                registerId(scope, value, object, pointer + "/id");
            } else if (key == "tag") {
                if (value.is_string()) {
                    object->setTag(value.get<std::string>());
                } else {
                    objectProblem(key, "a tag is a string");
                }
            } else if (key == "active") {
                if (value.is_boolean()) {
                    detail::SceneBuilding::initActive(*object, value.get<bool>());
                } else {
                    objectProblem(key, "expected true or false");
                }
            } else if (key == "position" || key == "rotation" || key == "scale") {
                Vec3 v{};
                if (!readVector(value, &v.x, 3)) {
                    objectProblem(key, fmt::format("expected [x, y, z], found {}", describeJson(value)));
                } else if (key == "position") {
                    object->transform().setLocalPosition(v);
                } else if (key == "rotation") {
                    object->transform().setLocalEulerAngles(v);
                } else {
                    object->transform().setLocalScale(v);
                }
            } else if (key == "parentedAtRunTime") {
                if (!value.is_boolean()) {
                    objectProblem(key, "expected true or false");
                } else if (value.get<bool>()) {
                    parentedAtRunTime_.push_back(object);
                }
            } else if (key == "components") {
                readComponents(scope, *object, value, pointer + "/components");
            } else if (key == "children") {
                readObjectList(scope, value, pointer + "/children", object, asTemplate);
            } else if (context != EntryContext::Object && isComponentClass(key)) {
                overrideComponent(scope, *object, key, value, pointer + "/" + escapePointer(key));
            } else if (context == EntryContext::Object) {
                objectProblem(key,
                              "unknown entry (expected name, id, tag, active, position, rotation, scale, "
                              "parentedAtRunTime, components, children)");
            } else {
                objectProblem(
                    key,
                    fmt::format("unknown entry (expected {}tag, active, position, rotation, "
                                "scale, parentedAtRunTime, components, children, or a component class "
                                "with the fields to change)",
                                context == EntryContext::Instance ? "instance, name, id, overrides, " : ""));
            }
        }
    }

    // ---- instances ------------------------------------------------------------------------------

    static bool isComponentClass(std::string_view name) {
        const ClassDecl* decl = Registry::find(name);
        return decl != nullptr && decl->create != nullptr;
    }

    /// An instance of a template placed in a scene or in another template: the template's objects
    /// built again as objects of this load (each instance with ids of its own), then changed by the
    /// entry's own keys (on the instance's root) and its overrides (on objects inside it).
    void readInstance(Scope& scope, const json& node, const std::string& pointer, GameObject* parent,
                      bool asTemplate) {
        const json& named = node["instance"];
        if (!named.is_string() || !isTemplateName(named.get_ref<const std::string&>())) {
            fileProblem(scope, pointer + "/instance",
                        fmt::format("an instance names a template, \"Name\" or \"folder/Name\"; found {}",
                                    describeJson(named)));
            return;
        }
        const std::string& name = named.get_ref<const std::string&>();
        if (parent == nullptr && asTemplate) {
            fileProblem(scope, pointer + "/instance",
                        "a template's root cannot be an instance; place the instance inside it");
            return;
        }
        bool unpack = false;
        if (const auto flag = node.find("unpack"); flag != node.end()) {
            if (!flag->is_boolean()) {
                fileProblem(scope, pointer + "/unpack", "expected true or false");
                return;
            }
            unpack = flag->get<bool>();
        }
        if (std::find(instanceChain_.begin(), instanceChain_.end(), name) != instanceChain_.end()) {
            std::string chain;
            for (const std::string& link : instanceChain_) {
                chain += link + " -> ";
            }
            fileProblem(scope, pointer + "/instance",
                        fmt::format("template {} places an instance of itself ({}{})", name, chain, name));
            return;
        }
        TemplateSource source;
        std::string why;
        if (!findTemplate(scope, name, source, why)) {
            fileProblem(scope, pointer + "/instance", why);
            return;
        }
        Scope& inst = placeTemplate(name, source, parent, asTemplate, unpack);
        if (parent == nullptr) {
            scope.roots.insert(scope.roots.end(), inst.placed.begin(), inst.placed.end());
        }
        if (unpack) {
            for (const auto& [key, value] : node.items()) {
                if (key != "instance" && key != "unpack" && key != "overrides") {
                    fileProblem(scope, pointer + "/" + escapePointer(key),
                                fmt::format("an unpacked instance places the children of template {} "
                                            "without its root; change them under \"overrides\"",
                                            name));
                }
            }
        } else if (!inst.placed.empty()) {
            GameObject& root = *inst.placed.front();
            if (const auto rename = node.find("name"); rename != node.end()) {
                if (rename->is_string()) {
                    root.setName(rename->get<std::string>());
                } else {
                    fileProblem(scope, pointer + "/name", "a name is a string");
                }
            }
            applyEntries(scope, root, node, pointer, asTemplate, EntryContext::Instance);
        }
        if (const auto overrides = node.find("overrides"); overrides != node.end()) {
            readOverrides(scope, inst, name, *overrides, pointer + "/overrides", asTemplate);
        }
    }

    /// Builds the template's objects under `parent` in a scope of their own.
    Scope& placeTemplate(const std::string& name, const TemplateSource& source, GameObject* parent,
                         bool asTemplate, bool unpack) {
        Scope& inst = addScope(source.file, *source.doc);
        const std::size_t slash = name.rfind('/');
        inst.instanceOf = slash == std::string::npos ? name : name.substr(slash + 1);
        inst.unpacked = unpack;
        const std::size_t before = parent != nullptr ? parent->children().size() : 0;
        instanceChain_.push_back(name);
        if (!unpack) {
            readObject(inst, *source.node, source.pointer, parent, asTemplate);
        } else {
            for (const auto& [key, value] : source.node->items()) {
                if (key == "children") {
                    readObjectList(inst, value, source.pointer + "/children", parent, asTemplate);
                } else if (key != "name") {
                    fileProblem(
                        inst, source.pointer + "/" + escapePointer(key),
                        fmt::format("template {} is placed unpacked (its children without its root), so "
                                    "its root's \"{}\" would be lost",
                                    name, key));
                }
            }
        }
        instanceChain_.pop_back();
        if (parent == nullptr) {
            inst.placed = inst.roots;
        } else {
            const auto& children = parent->children();
            inst.placed.assign(children.begin() + static_cast<std::ptrdiff_t>(before), children.end());
        }
        return inst;
    }

    void readOverrides(Scope& scope, const Scope& inst, const std::string& name, const json& overrides,
                       const std::string& pointer, bool asTemplate) {
        if (!overrides.is_object()) {
            fileProblem(
                scope, pointer,
                fmt::format("overrides map a path inside the instance to what changes there, found {}",
                            jsonKind(overrides)));
            return;
        }
        for (const auto& [path, entry] : overrides.items()) {
            const std::string at = pointer + "/" + escapePointer(path);
            GameObject* target = path.empty() ? nullptr : findPlaced(inst, path);
            if (target == nullptr) {
                fileProblem(scope, at, fmt::format("template {} has no object at \"{}\"", name, path));
                continue;
            }
            if (!entry.is_object()) {
                fileProblem(scope, at,
                            fmt::format("an override is an object of changes, found {}", jsonKind(entry)));
                continue;
            }
            applyEntries(scope, *target, entry, at, asTemplate, EntryContext::Override);
        }
    }

    /// Queues the fields an override gives for the object's one component of that class.
    void overrideComponent(Scope& scope, GameObject& object, const std::string& className, const json& fields,
                           const std::string& pointer) {
        const ClassDecl& decl = *Registry::find(className);
        std::vector<Component*> found;
        for (const auto& component : object.components()) {
            if (component->decl().isA(decl)) {
                found.push_back(component.get());
            }
        }
        const auto problem = [&](std::string message) {
            problems_.push_back(fmt::format("{}: {}: {}: {} (at {})", scope.file, objectLabel(object),
                                            className, message, pointer));
        };
        if (!fields.is_object()) {
            problem(fmt::format("the fields to change are an object {{\"field\": value}}, found {}",
                                jsonKind(fields)));
        } else if (found.empty()) {
            problem("the object has no such component to change (add one under \"components\")");
        } else if (found.size() > 1) {
            problem(fmt::format("the object has {} of them; an override changes one only", found.size()));
        } else {
            pending_.push_back({&scope, found.front(), &object, &found.front()->decl(), &fields, pointer});
        }
    }

    /// The template an instance names: one of the file's own templates, else the template NAME of the
    /// template file NAME.json (a name with folders, "levels/Level3", is the template Level3 of
    /// levels/Level3.json).
    bool findTemplate(const Scope& scope, const std::string& name, TemplateSource& source, std::string& why) {
        const std::size_t slash = name.rfind('/');
        const std::string leaf = slash == std::string::npos ? name : name.substr(slash + 1);
        if (slash == std::string::npos && templateNode(*scope.doc, leaf, source.node, source.pointer)) {
            source.file = scope.file;
            source.doc = scope.doc;
            return true;
        }
        for (const auto& dir : templateDirs_) {
            const std::filesystem::path path = dir / (name + ".json");
            std::error_code ec;
            if (!std::filesystem::is_regular_file(path, ec)) {
                continue;
            }
            const json* doc = instanceFile(path);
            if (doc == nullptr) {
                why = fmt::format("template {} could not be read", name);
                return false;
            }
            if (!templateNode(*doc, leaf, source.node, source.pointer)) {
                why = fmt::format("{} holds no template named {}", path.string(), leaf);
                return false;
            }
            source.file = path.string();
            source.doc = doc;
            return true;
        }
        why = fmt::format("no template named {} (in this file or as a template file)", name);
        return false;
    }

    static bool templateNode(const json& doc, std::string_view name, const json*& node,
                             std::string& pointer) {
        const auto list = doc.is_object() ? doc.find("templates") : doc.end();
        if (list == doc.end() || !list->is_array()) {
            return false;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            const auto entryName = entry.is_object() ? entry.find("name") : entry.end();
            if (entryName != entry.end() && entryName->is_string() &&
                entryName->get_ref<const std::string&>() == name) {
                node = &entry;
                pointer = fmt::format("/templates/{}", i);
                return true;
            }
        }
        return false;
    }

    /// A template file read for instances, once per load; null (with its problem) when unreadable.
    const json* instanceFile(const std::filesystem::path& path) {
        const std::string key = path.string();
        if (const auto seen = instanceFiles_.find(key); seen != instanceFiles_.end()) {
            return seen->second;
        }
        std::string error;
        auto doc = readJsonFile(path, error);
        const json* kept = nullptr;
        if (doc) {
            kept = &templateDocs_.emplace_back(std::move(*doc));
            // The file's assets come with its templates (a spine's music, a level's materials).
            if (const auto assets = kept->is_object() ? kept->find("assets") : kept->end();
                assets != kept->end()) {
                readAssets(addScope(key, *kept), *assets);
            }
        } else {
            problems_.push_back(error);
        }
        instanceFiles_[key] = kept;
        return kept;
    }

    void readComponents(Scope& scope, GameObject& object, const json& list, const std::string& pointer) {
        if (!list.is_array()) {
            fileProblem(scope, pointer, "components are a list");
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& node = list[i];
            std::string at = fmt::format("{}/{}", pointer, i);
            const auto cls = node.is_object() ? node.find("class") : node.end();
            if (!node.is_object() || cls == node.end() || !cls->is_string()) {
                problems_.push_back(fmt::format("{}: {}: a component needs a \"class\" (a string) (at {})",
                                                scope.file, objectLabel(object), at));
                continue;
            }
            const std::string& className = cls->get_ref<const std::string&>();
            const ClassDecl* decl = Registry::find(className);
            if (decl == nullptr || decl->create == nullptr) {
                std::string why = decl == nullptr ? fmt::format("unknown component {}", className)
                                  : decl == &declOf<Transform>()
                                      ? std::string("the transform is set by position, rotation and scale")
                                      : fmt::format("{} is not a component that a scene can add", className);
                problems_.push_back(
                    fmt::format("{}: {}: {} (at {}/class)", scope.file, objectLabel(object), why, at));
                continue;
            }
            Component* component =
                detail::SceneBuilding::addComponent(object, std::unique_ptr<Component>(decl->create()));
            if (const auto id = node.find("id"); id != node.end() && isReferenceId(*decl, *id)) {
                registerId(scope, *id, component, at + "/id");
            }
            pending_.push_back({&scope, component, &object, decl, &node, std::move(at)});
        }
    }

    // ---- fields ---------------------------------------------------------------------------------

    void runPending() {
        // Indexing: a template file met in a reference adds its own pending fields.
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            const PendingFields entry = pending_[i];
            current_ = entry;
            setFields(entry);
        }
    }

    void setFields(const PendingFields& entry) {
        for (const auto& [key, value] : entry.node->items()) {
            if (key == "class" || (key == "id" && isReferenceId(*entry.decl, value)) ||
                (entry.object == nullptr && key == "name")) {
                continue;
            }
            where_.assign(entry.decl->name);
            where_ += '.';
            where_ += key;
            pointer_ = entry.pointer;
            pointer_ += '/';
            pointer_ += escapePointer(key);
            const FieldInfo* field = entry.decl->findField(key);
            if (field == nullptr) {
                fieldProblem(fmt::format("{} has no field {}", entry.decl->name, key));
                continue;
            }
            readValue(*field->type, field->address(entry.owner), value);
        }
    }

    /// Appends to where_ and pointer_ for the duration of one nested value.
    struct Nest {
        SceneBuild& build;
        std::size_t whereSize;
        std::size_t pointerSize;
        Nest(SceneBuild& b, std::string_view whereAdd, std::string_view pointerAdd)
            : build(b)
            , whereSize(b.where_.size())
            , pointerSize(b.pointer_.size()) {
            b.where_ += whereAdd;
            b.pointer_ += pointerAdd;
        }
        ~Nest() {
            build.where_.resize(whereSize);
            build.pointer_.resize(pointerSize);
        }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;
    };

    bool wrongType(std::string_view expected, const json& value) {
        fieldProblem(fmt::format("expected {}, found {}", expected, describeJson(value)));
        return false;
    }

    bool outOfRange(std::string_view expected, const json& value) {
        const bool integer = value.is_number_integer();
        fieldProblem(fmt::format("expected {} {}, found {}", expected,
                                 integer ? "from -2147483648 to 2147483647"
                                         : "within the float range "
                                           "(about ±3.4e38)",
                                 describeJson(value)));
        return false;
    }

    bool readValue(const TypeDesc& type, void* dst, const json& value) {
        switch (type.kind) {
        case TypeKind::Int:
            if (!value.is_number_integer()) {
                return wrongType("an integer", value);
            }
            return readInt(value, *static_cast<int*>(dst)) || outOfRange("an integer", value);
        case TypeKind::Float:
            if (!value.is_number()) {
                return wrongType("a number", value);
            }
            return readFloat(value, *static_cast<float*>(dst)) || outOfRange("a number", value);
        case TypeKind::Double:
            if (!value.is_number()) {
                return wrongType("a number", value);
            }
            *static_cast<double*>(dst) = value.get<double>();
            return true;
        case TypeKind::Bool:
            if (!value.is_boolean()) {
                return wrongType("true or false", value);
            }
            *static_cast<bool*>(dst) = value.get<bool>();
            return true;
        case TypeKind::String:
            if (!value.is_string()) {
                return wrongType("a string", value);
            }
            *static_cast<std::string*>(dst) = value.get<std::string>();
            return true;
        case TypeKind::Enum:
            return readEnum(type, dst, value);
        case TypeKind::Vec2:
            return readVector(value, &static_cast<Vec2*>(dst)->x, 2) || wrongType("[x, y]", value);
        case TypeKind::Vec3:
            return readVector(value, &static_cast<Vec3*>(dst)->x, 3) || wrongType("[x, y, z]", value);
        case TypeKind::Vec4:
            return readVector(value, &static_cast<Vec4*>(dst)->x, 4) || wrongType("[x, y, z, w]", value);
        case TypeKind::Quat: {
            Vec3 euler{};
            if (!readVector(value, &euler.x, 3)) {
                return wrongType("Euler angles [x, y, z] in degrees", value);
            }
            *static_cast<Quat*>(dst) = quatFromEuler(euler);
            return true;
        }
        case TypeKind::Color:
            return readColor(*static_cast<Color*>(dst), value);
        case TypeKind::Ref: {
            Object* target = nullptr;
            if (!resolveReference(value, &type.refClass(), target)) {
                return false;
            }
            if (!type.setRef(dst, target)) {
                fieldProblem(fmt::format("{} is a {}, not a {}", describeJson(value), target->decl().name,
                                         type.refClass().name));
                return false;
            }
            return true;
        }
        case TypeKind::List: {
            if (!value.is_array()) {
                return wrongType("a list", value);
            }
            type.resize(dst, value.size());
            const TypeDesc& element = type.element();
            bool ok = true;
            for (std::size_t i = 0; i < value.size(); ++i) {
                Nest nest(*this, fmt::format("[{}]", i), fmt::format("/{}", i));
                ok = readValue(element, type.at(dst, i), value[i]) && ok;
            }
            return ok;
        }
        case TypeKind::Record:
            return readRecord(type.record(), dst, value);
        case TypeKind::EventList:
            return readEventList(*static_cast<EventList*>(dst), value);
        }
        return false;
    }

    bool readEnum(const TypeDesc& type, void* dst, const json& value) {
        if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            for (const EnumEntry& entry : type.enumEntries) {
                if (entry.name == text) {
                    type.setEnum(dst, entry.value);
                    return true;
                }
            }
        }
        std::string names;
        for (const EnumEntry& entry : type.enumEntries) {
            names += names.empty() ? "" : ", ";
            names += entry.name;
        }
        return wrongType(fmt::format("one of {}", names), value);
    }

    bool readColor(Color& color, const json& value) {
        float rgba[4] = {1, 1, 1, 1};
        if (value.is_array() && (value.size() == 3 || value.size() == 4) &&
            readVector(value, rgba, value.size())) {
            color = {rgba[0], rgba[1], rgba[2], rgba[3]};
            return true;
        }
        if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            if (text.size() == 7 || text.size() == 9) {
                unsigned parts[4] = {255, 255, 255, 255};
                bool ok = text[0] == '#';
                for (std::size_t i = 0; ok && i * 2 + 1 < text.size(); ++i) {
                    ok = std::sscanf(text.c_str() + 1 + i * 2, "%2x", &parts[i]) == 1 &&
                         std::isxdigit(static_cast<unsigned char>(text[1 + i * 2])) &&
                         std::isxdigit(static_cast<unsigned char>(text[2 + i * 2]));
                }
                if (ok) {
                    color = {parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f};
                    return true;
                }
            }
        }
        return wrongType("a colour [r, g, b, a] or \"#RRGGBB\"", value);
    }

    bool readRecord(const RecordDecl& record, void* dst, const json& value) {
        if (!value.is_object()) {
            return wrongType(fmt::format("a {} record", record.name), value);
        }
        bool ok = true;
        for (const auto& [key, item] : value.items()) {
            Nest nest(*this, "." + key, "/" + escapePointer(key));
            const FieldInfo* field = record.findField(key);
            if (field == nullptr) {
                fieldProblem(fmt::format("{} has no field {}", record.name, key));
                ok = false;
                continue;
            }
            ok = readValue(*field->type, field->address(dst), item) && ok;
        }
        return ok;
    }

    bool readEventList(EventList& list, const json& value) {
        if (!value.is_array()) {
            return wrongType("a list of calls {target, component, method, argument}", value);
        }
        list.calls.clear();
        bool ok = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            Nest nest(*this, fmt::format("[{}]", i), fmt::format("/{}", i));
            EventCall call;
            if (readEventCall(call, value[i])) {
                list.calls.push_back(std::move(call));
            } else {
                ok = false;
            }
        }
        return ok;
    }

    bool readEventCall(EventCall& call, const json& node) {
        if (!node.is_object()) {
            return wrongType("a call {target, component, method, argument}", node);
        }
        for (const auto& [key, item] : node.items()) {
            if (key != "target" && key != "component" && key != "method" && key != "argument") {
                Nest nest(*this, "." + key, "/" + escapePointer(key));
                fieldProblem("unknown entry (expected target, component, method, argument)");
                return false;
            }
        }
        const auto target = node.find("target");
        const auto method = node.find("method");
        if (target == node.end() || method == node.end() || !method->is_string()) {
            fieldProblem("a call needs a \"target\" and a \"method\"");
            return false;
        }
        Object* targetObject = nullptr;
        {
            Nest nest(*this, ".target", "/target");
            if (!resolveReference(*target, nullptr, targetObject)) {
                return false;
            }
            if (targetObject == nullptr) {
                fieldProblem("a call needs a target");
                return false;
            }
        }
        call.target = targetObject;
        if (const auto component = node.find("component"); component != node.end()) {
            if (!component->is_string()) {
                Nest nest(*this, ".component", "/component");
                return wrongType("a component class name", *component);
            }
            call.component = component->get<std::string>();
        }
        call.method = method->get<std::string>();
        const ClassDecl* ownerDecl = methodOwnerDecl(*targetObject, call.component);
        if (ownerDecl == nullptr) {
            return false;
        }
        const MethodInfo* info = ownerDecl->findMethod(call.method);
        if (info == nullptr) {
            Nest nest(*this, ".method", "/method");
            fieldProblem(fmt::format("{} has no by-name method {}", ownerDecl->name, call.method));
            return false;
        }
        const auto argument = node.find("argument");
        const json none;
        const json& arg = argument == node.end() ? none : *argument;
        Nest nest(*this, ".argument", "/argument");
        switch (info->param) {
        case ParamKind::None:
            if (!arg.is_null()) {
                fieldProblem(fmt::format("{}.{} takes no argument", ownerDecl->name, call.method));
                return false;
            }
            return true;
        case ParamKind::Int: {
            int number = 0;
            if (!arg.is_number_integer()) {
                return wrongType("an integer argument", arg);
            }
            if (!readInt(arg, number)) {
                return outOfRange("an integer argument", arg);
            }
            call.argument = StoredArg(number);
            return true;
        }
        case ParamKind::Float: {
            float number = 0;
            if (!arg.is_number()) {
                return wrongType("a number argument", arg);
            }
            if (!readFloat(arg, number)) {
                return outOfRange("a number argument", arg);
            }
            call.argument = StoredArg(number);
            return true;
        }
        case ParamKind::Bool:
            if (!arg.is_boolean()) {
                return wrongType("a true or false argument", arg);
            }
            call.argument = StoredArg(arg.get<bool>());
            return true;
        case ParamKind::String:
            if (!arg.is_string()) {
                return wrongType("a string argument", arg);
            }
            call.argument = StoredArg(arg.get<std::string>());
            return true;
        case ParamKind::Object: {
            Object* object = nullptr;
            if (!resolveReference(arg, nullptr, object)) {
                return false;
            }
            call.argument = StoredArg(object);
            return true;
        }
        }
        return false;
    }

    /// The class whose method a call names, as callMethod will find it; null with a problem.
    const ClassDecl* methodOwnerDecl(Object& target, std::string_view component) {
        auto* object = dynamic_cast<GameObject*>(&target);
        if (component.empty() || component == GameObject::className) {
            return &target.decl();
        }
        Nest nest(*this, ".component", "/component");
        const ClassDecl* wanted = Registry::find(component);
        if (wanted == nullptr) {
            fieldProblem(fmt::format("unknown component {}", component));
            return nullptr;
        }
        if (object == nullptr) {
            auto* asComponent = dynamic_cast<Component*>(&target);
            if (asComponent == nullptr) {
                fieldProblem(fmt::format("{} is not a scene object", target.name()));
                return nullptr;
            }
            object = &asComponent->gameObject();
        }
        const Component* found = object->GetComponent(*wanted);
        if (found == nullptr) {
            fieldProblem(fmt::format("{} has no {} component", objectLabel(*object), component));
            return nullptr;
        }
        return &found->decl();
    }

    // ---- references -----------------------------------------------------------------------------

    /// Resolves a reference to what `wanted` asks for (null: an object or component as named).
    bool resolveReference(const json& value, const ClassDecl* wanted, Object*& out) {
        out = nullptr;
        if (value.is_null()) {
            return true;
        }
        if (!value.is_string()) {
            return wrongType("a reference (\"#id\", \"Path/To/Object\", \"template:Name\" or an asset name)",
                             value);
        }
        const std::string& text = value.get_ref<const std::string&>();
        Object* found = nullptr;
        std::string why;
        if (!text.empty() && text.front() == '#') {
            const auto it = current_.scope->ids.find(std::string_view(text).substr(1));
            if (it == current_.scope->ids.end()) {
                why = fmt::format("no object or component has id \"{}\"", text.substr(1));
            } else {
                found = it->second;
            }
        } else if (text.starts_with("template:")) {
            found = templateReference(std::string_view(text).substr(9), why);
        } else if (wanted != nullptr && !isSceneClass(*wanted)) {
            found = findAsset(text);
            if (found == nullptr) {
                why = fmt::format("no asset is named \"{}\"", text);
            }
        } else {
            found = objectAtPath(*current_.scope, text);
            if (found == nullptr) {
                why = fmt::format("no object at path \"{}\"", text);
            }
        }
        if (found == nullptr) {
            fieldProblem(why);
            return false;
        }
        out = wanted ? adapt(found, *wanted) : found;
        if (out == nullptr) {
            fieldProblem(fmt::format("\"{}\" has no {}", text, wanted->name));
            return false;
        }
        return true;
    }

    /// What a reference to `found` gives a field of class `wanted`: the object, its transform or
    /// its component of that class.
    static Object* adapt(Object* found, const ClassDecl& wanted) {
        if (found->decl().isA(wanted)) {
            return found;
        }
        GameObject* object = dynamic_cast<GameObject*>(found);
        if (object == nullptr) {
            auto* component = dynamic_cast<Component*>(found);
            if (component == nullptr) {
                return nullptr;
            }
            object = &component->gameObject();
        }
        if (&wanted == &declOf<GameObject>()) {
            return object;
        }
        return object->GetComponent(wanted);
    }

    GameObject* objectAtPath(const Scope& scope, std::string_view path) const {
        if (!path.empty() && path.front() == '/') {
            path.remove_prefix(1);
        }
        const std::size_t slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        const std::string_view rest =
            slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Inside an instance, the template's own paths start with the template's name.
        if (!scope.instanceOf.empty() && rootName == scope.instanceOf) {
            if (GameObject* placed = findPlaced(scope, rest)) {
                return placed;
            }
        }
        for (GameObject* root : scope.roots) {
            if (root->name() == rootName) {
                if (Transform* below = root->transform().Find(rest)) {
                    return &below->gameObject();
                }
            }
        }
        // Inside a template, its own objects are named by paths from the template's root.
        if (const auto it = scope.templates.find(rootName); it != scope.templates.end()) {
            if (Transform* below = it->second->transform().Find(rest)) {
                return &below->gameObject();
            }
        }
        // Objects kept from earlier scenes may be referred to by their path too.
        GameObject* kept = engine_.findByPath(path);
        return kept != nullptr && kept->survivesSceneLoad() ? kept : nullptr;
    }

    GameObject* templateReference(std::string_view text, std::string& why) {
        const std::size_t slash = text.find('/');
        const std::string_view name = text.substr(0, slash);
        const std::string_view rest =
            slash == std::string_view::npos ? std::string_view{} : text.substr(slash + 1);
        GameObject* root = nullptr;
        for (const Scope& scope : scopes_) {
            if (const auto it = scope.templates.find(name); it != scope.templates.end()) {
                root = it->second;
                break;
            }
        }
        if (root == nullptr) {
            root = templateFile(name, why);
        }
        if (root == nullptr) {
            return nullptr;
        }
        Transform* below = root->transform().Find(rest);
        if (below == nullptr) {
            why = fmt::format("template {} has no object at \"{}\"", name, rest);
            return nullptr;
        }
        return &below->gameObject();
    }

    /// The template NAME of the template file NAME.json, read into this load.
    GameObject* templateFile(std::string_view name, std::string& why) {
        if (const auto seen = templateFiles_.find(std::string(name)); seen != templateFiles_.end()) {
            if (seen->second == nullptr) {
                why = fmt::format("template {} could not be loaded", name);
            }
            return seen->second;
        }
        templateFiles_[std::string(name)] = nullptr;
        for (const auto& dir : templateDirs_) {
            const std::filesystem::path path = dir / (std::string(name) + ".json");
            std::error_code ec;
            if (!std::filesystem::exists(path, ec)) {
                continue;
            }
            std::string error;
            auto doc = readJsonFile(path, error);
            if (!doc) {
                problems_.push_back(error);
                why = fmt::format("template {} could not be loaded", name);
                return nullptr;
            }
            const json& kept = templateDocs_.emplace_back(std::move(*doc));
            Scope& scope = addScope(path.string(), kept);
            const PendingFields saved = current_;
            readFile(scope, false);
            current_ = saved;
            const auto it = scope.templates.find(name);
            if (it == scope.templates.end()) {
                fileProblem(scope, "/templates", fmt::format("the file holds no template named {}", name));
                why = fmt::format("template {} could not be loaded", name);
                return nullptr;
            }
            templateFiles_[std::string(name)] = it->second;
            return it->second;
        }
        why = fmt::format("no template named {} (in the scene or as a template file)", name);
        return nullptr;
    }

    Engine& engine_;
    const std::vector<std::filesystem::path>& templateDirs_;
    std::vector<std::string>& problems_;
    std::deque<Scope> scopes_;
    std::deque<json> templateDocs_;
    std::unordered_map<std::string, GameObject*> templateFiles_;
    std::unordered_map<std::string, const json*> instanceFiles_;
    std::vector<std::string> instanceChain_; // the templates being placed, outermost first
    std::vector<GameObject*> parentedAtRunTime_;
    std::vector<PendingFields> pending_;
    std::vector<GameObject*> created_;
    std::vector<std::unique_ptr<Object>> staged_;
    std::unordered_map<std::string_view, Object*> stagedNames_;
    std::unordered_map<std::string_view, const Scope*> stagedScope_;
    PendingFields current_;
    std::string where_;
    std::string pointer_;
};

} // namespace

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
