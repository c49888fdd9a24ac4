/*
 * Turns parsed scene and template documents into game objects, components and assets in two
 * passes. The first walks the JSON, creates the objects, records ids and queues fields in
 * pending_; the second, runPending, sets those fields once the whole file has been read, so a
 * reference may point at something further down. Mistakes collect in problems_, so one run can
 * report many. Assets wait in staged_ until the end, and a run that added problems destroys its
 * objects instead of committing. Scopes and JSON nodes are held by address until the queue has
 * run.
 */
#include "platform/scene/detail/SceneBuild.h"

#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/core/detail/SceneBuilding.h"
#include "platform/scene/AssetLibrary.h"
#include "platform/scene/JsonFile.h"

#include <fmt/format.h>

namespace furrow::detail {

// Escapes a key for a JSON pointer, where '/' separates steps. Going character by character keeps
// the '~' of an escape from being escaped again: "a/b~c" gives "a~1b~0c".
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

const char* jsonKind(const json& value) {
    return value.type_name();
}

// Success means that this call added no problem: the count is compared with the one at the start,
// so entries already in problems_ do not fail it. The queue points into the file's document, which
// must stay alive until this returns.
bool SceneBuild::build(const SceneFile& file, BuiltScene& out) {
    const std::size_t problemsBefore = problems_.size();
    {
        detail::SceneBuilding::ActivationBatch batch(engine_);
        Scope& scope = addScope(file.path, file.doc());
        readFile(scope, true);
        // Runs even when reading has already found problems, so that wrong fields are reported in
        // the same go.
        runPending();
        if (problems_.size() != problemsBefore) {
            // created_ lists the objects made without a parent, whichever file they came from;
            // objects made under a parent are not in it and have to go with their root.
            for (GameObject* object : created_) {
                detail::SceneBuilding::destroyNow(engine_, *object);
            }
            return false;
        }
        out.roots = scope.roots;
        out.parentedAtRunTime = parentedAtRunTime_;
        // Goes through created_ rather than scope.templates, because template files loaded through
        // references while the queue ran put their templates there too.
        for (GameObject* object : created_) {
            if (object->isTemplate()) {
                out.templates.push_back(object);
            }
        }
        // Left until the last problem check has passed, so a failed build adds nothing to the
        // library.
        commitAssets();
    }
    return true;
}

GameObject* SceneBuild::loadTemplate(std::string_view name) {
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

// pending_ and stagedScope_ keep the scope's address across later calls, so scopes_ must not move
// its elements when it grows. The document is kept by address too.
Scope& SceneBuild::addScope(std::string file, const json& doc) {
    Scope& scope = scopes_.emplace_back();
    scope.file = std::move(file);
    scope.doc = &doc;
    return scope;
}

void SceneBuild::fileProblem(const Scope& scope, std::string_view pointer, std::string message) {
    problems_.push_back(fmt::format("{}: {}: {}", scope.file, pointer.empty() ? "/" : pointer, message));
}

// The template flag is asked of the root, so a child deep inside a template gets the "template:"
// prefix as well.
std::string SceneBuild::objectLabel(const GameObject& object) {
    const GameObject* root = &object;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    return root->isTemplate() ? "template:" + object.path() : object.path();
}

// Describes the field being set from current_, where_ and pointer_, so it needs runPending and
// setFields to have filled them. An entry with an object belongs to a component; one with just an
// owner is an asset.
void SceneBuild::fieldProblem(std::string message) {
    std::string where;
    if (current_.object != nullptr) {
        where = objectLabel(*current_.object) + ": ";
    } else if (current_.owner != nullptr) {
        where = "asset " + current_.owner->name() + ": ";
    }
    problems_.push_back(
        fmt::format("{}: {}{}: {} (at {})", current_.scope->file, where, where_, message, pointer_));
}

void SceneBuild::readFile(Scope& scope, bool sceneFile) {
    const json& doc = *scope.doc;
    if (!doc.is_object()) {
        fileProblem(scope, "", fmt::format("a scene file is a JSON object, found {}", jsonKind(doc)));
        return;
    }
    // nlohmann::json keeps keys sorted, so assets are read before objects and objects before
    // templates, whatever the order in the file. Objects may still place the file's templates,
    // since instances look those up in the JSON and not among the built ones.
    for (const auto& [key, value] : doc.items()) {
        if (key == "$schema") {
            continue;
        }
        if (key == "scene") {
            if (!value.is_string()) {
                fileProblem(scope, "/scene", "the scene name is a string");
            }
        } else if (key == "description") {
            if (!value.is_string() || value.get_ref<const std::string&>().find('\n') != std::string::npos) {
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
                fmt::format("unknown entry \"{}\" (expected scene, description, assets, templates, objects)",
                            key));
        }
    }
}

void SceneBuild::readAssets(Scope& scope, const json& list) {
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
            // The same name with another class is a conflict. With the same class it is a
            // duplicate only if this very scope staged it: two files that both define a material
            // "Steel" share the one met first, and an asset already in the library is reused
            // likewise.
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
        // The null object marks an asset: setFields then skips "name" and fieldProblem writes
        // "asset NAME". The pointer text is moved away here, so this step stays last.
        pending_.push_back({&scope, staged, nullptr, decl, &node, std::move(pointer)});
    }
}

Object* SceneBuild::findAsset(std::string_view name) const {
    if (const auto it = stagedNames_.find(name); it != stagedNames_.end()) {
        return it->second;
    }
    const AssetLibrary* library = engine_.findService<AssetLibrary>();
    return library ? library->find(name) : nullptr;
}

// Hands the staged assets to the library. stagedNames_ keeps its pointers for later lookups, while
// staged_ is cleared because its entries are empty after the move.
void SceneBuild::commitAssets() {
    if (staged_.empty()) {
        return;
    }
    AssetLibrary& library = engine_.service<AssetLibrary>();
    for (auto& asset : staged_) {
        library.add(std::move(asset));
    }
    staged_.clear();
}

void SceneBuild::readObjectList(Scope& scope, const json& list, const std::string& pointer,
                                GameObject* parent, bool templates) {
    if (!list.is_array()) {
        fileProblem(scope, pointer, fmt::format("expected a list of objects, found {}", jsonKind(list)));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        readObject(scope, list[i], fmt::format("{}/{}", pointer, i), parent, templates);
    }
}

// Tells an id meant for references from a class's own field called id. With "id": 7, a class that
// declares such a field gets it set; for one that does not, the value goes to registerId, which
// refuses it. Creation and setFields must both ask this, or an id could be handled twice or not at
// all.
bool SceneBuild::isReferenceId(const ClassDecl& decl, const json& value) {
    return value.is_string() || decl.findField("id") == nullptr;
}

// Ids are unique within a scope, and each placed instance has its own scope, so two copies of a
// template do not clash. On a duplicate the first object keeps the id.
void SceneBuild::registerId(Scope& scope, const json& id, Object* object, const std::string& pointer) {
    if (!id.is_string() || id.get_ref<const std::string&>().empty()) {
        fileProblem(scope, pointer, "an id is a non-empty string");
        return;
    }
    const std::string& text = id.get_ref<const std::string&>();
    if (!scope.ids.emplace(text, object).second) {
        fileProblem(scope, pointer, fmt::format("duplicate id \"{}\"", text));
    }
}

void SceneBuild::readObject(Scope& scope, const json& node, const std::string& pointer, GameObject* parent,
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
    // Only the root of a template goes through CreateTemplate; objects inside it are created as
    // children of that root, which is why objectLabel asks the root.
    GameObject* object = asTemplate && parent == nullptr
                             ? engine_.CreateTemplate(objectName)
                             : engine_.CreateGameObject(objectName, parentTransform);
    if (parent == nullptr) {
        created_.push_back(object);
        if (asTemplate) {
            if (!scope.templates.emplace(objectName, object).second) {
                fileProblem(scope, pointer + "/name", fmt::format("duplicate template name {}", objectName));
            }
        } else {
            scope.roots.push_back(object);
        }
    }
    applyEntries(scope, *object, node, pointer, asTemplate, EntryContext::Object);
}

// Applies a node's entries to an existing object: a plain one (Object), the root of a placed
// template (Instance) or something inside one (Override). Keys come sorted with capitals first, so
// a class key starting with a capital is handled before "components" and does not see the
// components this node adds.
void SceneBuild::applyEntries(Scope& scope, GameObject& target, const json& node, const std::string& pointer,
                              bool asTemplate, EntryContext context) {
    GameObject* object = &target;
    const auto objectProblem = [&](std::string_view key, std::string message) {
        problems_.push_back(fmt::format("{}: {}: {}: {} (at {}/{})", scope.file, objectLabel(*object), key,
                                        message, pointer, escapePointer(key)));
    };
    for (const auto& [key, value] : node.items()) {
        // A plain object has used its name at creation, and readInstance deals with the instance
        // keys. In an override, name and id are not taken here and fall through to the last
        // branches.
        if ((key == "name" && context != EntryContext::Override) ||
            (context == EntryContext::Instance &&
             (key == "instance" || key == "unpack" || key == "overrides"))) {
            continue;
        }
        if (key == "id" && context != EntryContext::Override) {
            // For an instance this is the placing file's scope, not the template's, so that file
            // can refer to the root of the copy.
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
            // readVector gets the address of x and a count of 3, so Vec3 must hold x, y and z one
            // after another. The transform is left alone if reading fails.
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
            objectProblem(key, "unknown entry (expected name, id, tag, active, position, rotation, scale, "
                               "parentedAtRunTime, components, children)");
        } else {
            objectProblem(
                key, fmt::format("unknown entry (expected {}tag, active, position, rotation, "
                                 "scale, parentedAtRunTime, components, children, or a component class "
                                 "with the fields to change)",
                                 context == EntryContext::Instance ? "instance, name, id, overrides, " : ""));
        }
    }
}

void SceneBuild::readComponents(Scope& scope, GameObject& object, const json& list,
                                const std::string& pointer) {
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
        // Attached now, before its fields are set, so that references can find it; the fields wait
        // in pending_.
        Component* component =
            detail::SceneBuilding::addComponent(object, std::unique_ptr<Component>(decl->create()));
        if (const auto id = node.find("id"); id != node.end() && isReferenceId(*decl, *id)) {
            registerId(scope, *id, component, at + "/id");
        }
        pending_.push_back({&scope, component, &object, decl, &node, std::move(at)});
    }
}

void SceneBuild::runPending() {
    // Indexing: a template file met in a reference adds its own pending fields.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // A copy, because setFields can add to pending_, and growing it may move the element a
        // reference would point at.
        const PendingFields entry = pending_[i];
        current_ = entry;
        setFields(entry);
    }
}

void SceneBuild::setFields(const PendingFields& entry) {
    for (const auto& [key, value] : entry.node->items()) {
        // Skips what was used at creation: the class, a reference id, and an asset's name. On a
        // component "name" counts as an ordinary field.
        if (key == "class" || (key == "id" && isReferenceId(*entry.decl, value)) ||
            (entry.object == nullptr && key == "name")) {
            continue;
        }
        // For key "range" of a Light at /objects/3/components/0 this gives where_ "Light.range"
        // and pointer_ "/objects/3/components/0/range".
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

} // namespace furrow::detail
