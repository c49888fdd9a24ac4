/*
 * Places copies of templates in a scene. A placement finds the template's JSON, reads it into a
 * scope of its own under the wanted parent, then applies the instance's entries and overrides to
 * the objects just made. The order matters: the template's fields enter pending_ first and the
 * overrides after them, so runPending writes the overrides last. Placing works from JSON, cached
 * by path in instanceFiles_; a reference to a template gets one built object instead, cached by
 * name in templateFiles_. Documents from both routes stay in templateDocs_, because queued entries
 * point into them.
 */
#include "platform/scene/detail/SceneBuild.h"

#include "platform/scene/JsonFile.h"

#include <fmt/format.h>

#include <algorithm>

namespace furrow::detail {

namespace {

/// A template name as an instance gives it: NAME or folder/NAME, nothing that climbs out.
bool isTemplateName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) {
        return false;
    }
    // Takes off one folder at a time: "props/Crane" passes, while "../Crane" and "props//Crane"
    // fail on the segments ".." and "".
    while (!name.empty()) {
        const auto [segment, rest] = splitPath(name);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        name = rest;
    }
    return true;
}

} // namespace

// Finds an override's target. In a normal instance the path starts below the root, so "Arm/Hook"
// is looked up from there as it stands. An unpacked instance has no root: the first step picks one
// of the placed objects, here Arm, and the rest, Hook, is looked up from that. Among equal names
// the first placed object decides, even if the rest is not found in it.
GameObject* findPlaced(const Scope& scope, std::string_view path) {
    if (!scope.unpacked) {
        if (scope.placed.empty()) {
            return nullptr;
        }
        Transform* below = scope.placed.front()->transform().Find(path);
        return below != nullptr ? &below->gameObject() : nullptr;
    }
    const auto [first, rest] = splitPath(path);
    for (GameObject* object : scope.placed) {
        if (!path.empty() && object->name() == first) {
            Transform* below = object->transform().Find(rest);
            return below != nullptr ? &below->gameObject() : nullptr;
        }
    }
    return nullptr;
}

bool SceneBuild::isComponentClass(std::string_view name) {
    const ClassDecl* decl = Registry::find(name);
    return decl != nullptr && decl->create != nullptr;
}

void SceneBuild::readInstance(Scope& scope, const json& node, const std::string& pointer, GameObject* parent,
                              bool asTemplate) {
    // The const operator[] needs the key to exist; readObject has tested that before calling.
    const json& named = node["instance"];
    if (!named.is_string() || !isTemplateName(named.get_ref<const std::string&>())) {
        fileProblem(scope, pointer + "/instance",
                    fmt::format("an instance names a template, \"Name\" or \"folder/Name\"; found {}",
                                describeJson(named)));
        return;
    }
    const std::string& name = named.get_ref<const std::string&>();
    // placeTemplate would register such a root in the instance's scope and not in this one, so the
    // file's own template would not be found by name.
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
    // instanceChain_ holds the placements now being read, so a repeated name means endless
    // recursion. If A places B and B places A, the message shows "A -> B -> A".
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
    // The objects were recorded as roots of the instance's scope; the placing file has to list
    // them as its own too.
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
        // Renamed before the other entries, so that messages about them show the new name.
        if (const auto rename = node.find("name"); rename != node.end()) {
            if (rename->is_string()) {
                root.setName(rename->get<std::string>());
            } else {
                fileProblem(scope, pointer + "/name", "a name is a string");
            }
        }
        // Uses the placing scope, not inst: an id given here belongs to the file that places the
        // instance.
        applyEntries(scope, root, node, pointer, asTemplate, EntryContext::Instance);
    }
    if (const auto overrides = node.find("overrides"); overrides != node.end()) {
        readOverrides(scope, inst, name, *overrides, pointer + "/overrides", asTemplate);
    }
}

// Reads the template's node as if it stood under the parent, in a new scope, so its ids do not
// clash with those of another copy.
Scope& SceneBuild::placeTemplate(const std::string& name, const TemplateSource& source, GameObject* parent,
                                 bool asTemplate, bool unpack) {
    Scope& inst = addScope(source.file, *source.doc);
    const std::size_t slash = name.rfind('/');
    inst.instanceOf = slash == std::string::npos ? name : name.substr(slash + 1);
    inst.unpacked = unpack;
    // New children are told from old ones by position: with 2 children before and 3 added, placed
    // takes indexes 2 to 4. This relies on children being added at the end.
    const std::size_t before = parent != nullptr ? parent->children().size() : 0;
    instanceChain_.push_back(name);
    if (!unpack) {
        readObject(inst, *source.node, source.pointer, parent, asTemplate);
    } else {
        for (const auto& [key, value] : source.node->items()) {
            if (key == "children") {
                readObjectList(inst, value, source.pointer + "/children", parent, asTemplate);
            } else if (key != "name") {
                fileProblem(inst, source.pointer + "/" + escapePointer(key),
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

void SceneBuild::readOverrides(Scope& scope, const Scope& inst, const std::string& name,
                               const json& overrides, const std::string& pointer, bool asTemplate) {
    if (!overrides.is_object()) {
        fileProblem(scope, pointer,
                    fmt::format("overrides map a path inside the instance to what changes there, found {}",
                                jsonKind(overrides)));
        return;
    }
    for (const auto& [path, entry] : overrides.items()) {
        // The path is a single key, so its slashes are escaped: "Arm/Hook" is reported at
        // "/overrides/Arm~1Hook" below the instance.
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

void SceneBuild::overrideComponent(Scope& scope, GameObject& object, const std::string& className,
                                   const json& fields, const std::string& pointer) {
    // The name has passed isComponentClass in applyEntries, so the lookup is not null here.
    const ClassDecl& decl = *Registry::find(className);
    std::vector<Component*> found;
    for (const auto& component : object.components()) {
        // Takes derived classes too, so a base class name may select the component; several
        // matches are ambiguous and refused below.
        if (component->decl().isA(decl)) {
            found.push_back(component.get());
        }
    }
    const auto problem = [&](std::string message) {
        problems_.push_back(fmt::format("{}: {}: {}: {} (at {})", scope.file, objectLabel(object), className,
                                        message, pointer));
    };
    if (!fields.is_object()) {
        problem(fmt::format("the fields to change are an object {{\"field\": value}}, found {}",
                            jsonKind(fields)));
    } else if (found.empty()) {
        problem("the object has no such component to change (add one under \"components\")");
    } else if (found.size() > 1) {
        problem(fmt::format("the object has {} of them; an override changes one only", found.size()));
    } else {
        // Uses the component's own class, not the named one, so fields of a derived class can be
        // changed through its base name. The scope is the placing file's, which is the file that
        // problems will name.
        pending_.push_back({&scope, found.front(), &object, &found.front()->decl(), &fields, pointer});
    }
}

// Looks up a plain name in the scope's own document first, then in the template directories in
// order; a name with a folder goes straight to the directories. "props/Crane" needs
// props/Crane.json holding a template named Crane. The first file found settles it: if it is
// malformed or lacks the template, later directories are not tried.
bool SceneBuild::findTemplate(const Scope& scope, const std::string& name, TemplateSource& source,
                              std::string& why) {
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

// Sets node and pointer only on success. The node points into the document, which must outlive it.
// Of equal names the first in the list is taken.
bool SceneBuild::templateNode(const json& doc, std::string_view name, const json*& node,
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

// A failed read is remembered as null, so further placements do not read the file or report its
// error again.
const json* SceneBuild::instanceFile(const std::filesystem::path& path) {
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
            // Runs once per file thanks to the cache, not once per placement. If templateFile
            // reads the same file as well, that is under another scope, so readAssets shares the
            // assets and does not call them duplicates.
            readAssets(addScope(key, *kept), *assets);
        }
    } else {
        problems_.push_back(error);
    }
    instanceFiles_[key] = kept;
    return kept;
}

// Creates the objects of a template file once and returns the same object for later references.
// Their fields are left in pending_ for the runPending loop already going, or for the one
// loadTemplate starts next.
GameObject* SceneBuild::templateFile(std::string_view name, std::string& why) {
    if (const auto seen = templateFiles_.find(std::string(name)); seen != templateFiles_.end()) {
        if (seen->second == nullptr) {
            why = fmt::format("template {} could not be loaded", name);
        }
        return seen->second;
    }
    // Stands for failure until the template is found, so the early returns below need not record
    // it and a second request fails without reading the file again.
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
        // This can run while a field is being set, and current_ has to name that field when
        // control goes back to it.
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

} // namespace furrow::detail
