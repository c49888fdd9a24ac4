/*
 * Resolves the reference strings of a scene file to live objects, components or assets. The form
 * of the text and the wanted class pick the lookup: an id, a template, an asset name or an object
 * path. What was found is then adapted to the class the field wants, so a path to an object can
 * fill a component field. A lookup that fails ends as a problem on the current field.
 */
#include "platform/scene/detail/SceneBuild.h"

#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/scene/JsonFile.h"

#include <fmt/format.h>

namespace furrow::detail {

namespace {

bool isSceneClass(const ClassDecl& decl) {
    return decl.isA(declOf<Component>()) || &decl == &declOf<GameObject>();
}

} // namespace

// A JSON null succeeds and leaves `out` null, so callers must tell a null reference from a failure
// by the return value.
bool SceneBuild::resolveReference(const json& value, const ClassDecl* wanted, Object*& out) {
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
    // The prefixes are tested before the wanted class, so a text starting with "#" or "template:"
    // is not tried as an asset name or a path.
    if (!text.empty() && text.front() == '#') {
        const auto it = current_.scope->ids.find(std::string_view(text).substr(1));
        if (it == current_.scope->ids.end()) {
            why = fmt::format("no object or component has id \"{}\"", text.substr(1));
        } else {
            found = it->second;
        }
    } else if (text.starts_with("template:")) {
        // 9 is the length of "template:", so "template:Car/Wheel" passes on "Car/Wheel".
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

// A component stands for the object that carries it, so an id of one component can fill a field
// wanting a sibling component or the GameObject. Anything else that is not of the wanted class,
// such as an asset of another class, gives null.
Object* SceneBuild::adapt(Object* found, const ClassDecl& wanted) {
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

GameObject* SceneBuild::objectAtPath(const Scope& scope, std::string_view path) const {
    if (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    const auto [rootName, rest] = splitPath(path);
    // Inside an instance, the template's own paths start with the template's name.
    if (!scope.instanceOf.empty() && rootName == scope.instanceOf) {
        if (GameObject* placed = findPlaced(scope, rest)) {
            return placed;
        }
    }
    // Root names may repeat: when the rest of the path is missing below one root, the search goes
    // on to the next of that name.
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
    // While a scene is built, the objects of the old one still exist and can match the path. They
    // are destroyed right after a successful load, so only an object that survives it may be
    // referred to.
    return kept != nullptr && kept->survivesSceneLoad() ? kept : nullptr;
}

GameObject* SceneBuild::templateReference(std::string_view text, std::string& why) {
    const auto [name, rest] = splitPath(text);
    GameObject* root = nullptr;
    // The first scope that knows the name wins, and a template file is consulted only when none
    // does.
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

} // namespace furrow::detail
