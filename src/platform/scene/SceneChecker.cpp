/*
 * Checks a scene by really building it: the file goes through the loader into a throwaway engine,
 * and the finished objects are then inspected through their class declarations. The flags on a
 * field's declaration decide which tests apply, and the walk follows lists and records down to the
 * fields nested in them. Findings come out as lines with the file, object and field path. A file
 * that cannot be read or built yields just those errors, since there is nothing complete to
 * inspect. Build lists are checked separately against the files on disk.
 */
#include "platform/scene/SceneChecker.h"

#include "platform/core/Engine.h"
#include "platform/core/detail/SceneBuilding.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneLoader.h"

#include <fmt/format.h>

#include <algorithm>

namespace furrow {

namespace {

// Builds the same label as the loader's problems use, so both kinds of line name an object alike.
std::string objectLabel(const GameObject& object) {
    const GameObject* root = &object;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    return root->isTemplate() ? "template:" + object.path() : object.path();
}

// Starts at the object itself and climbs; a method of that name on any component along the way is
// enough.
bool offeredUpwards(const GameObject& from, std::string_view method) {
    for (const GameObject* object = &from; object != nullptr; object = object->parent()) {
        for (const auto& component : object->components()) {
            if (component->decl().findMethod(method) != nullptr) {
                return true;
            }
        }
    }
    return false;
}

/// Whether the file says the game puts this object (or the part of the tree it sits in) under its
/// receiver only while playing, so its upward messages cannot be checked against the file.
bool parentedLater(const GameObject& object, const std::vector<GameObject*>& marked) {
    for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (std::find(marked.begin(), marked.end(), at) != marked.end()) {
            return true;
        }
    }
    return false;
}

/// Whether an enum value is its type's "None" entry, which a required enum may not be left at.
bool holdsNone(const TypeDesc& type, const void* value) {
    const int held = type.getEnum(value);
    // Matches both number and name, so an enum without a "None" entry cannot count as empty,
    // whatever its value.
    return std::any_of(type.enumEntries.begin(), type.enumEntries.end(), [held](const EnumEntry& entry) {
        return entry.value == held && entry.name == "None";
    });
}

/// Walks one field value (into lists and records) for the checks the declarations ask for.
class FieldWalk {
public:
    // Keeps references to its arguments, so the file name, tags and findings list must outlive it.
    // One walk serves one object, as receiverLater holds for that object.
    FieldWalk(const std::string& file, const GameObject& object, const TagTable& tags, bool receiverLater,
              std::vector<std::string>& findings)
        : file_(file)
        , object_(object)
        , tags_(tags)
        , receiverLater_(receiverLater)
        , findings_(findings) {}

    // Tests one field by its flags, then descends into it. Emptiness is defined for references,
    // strings and enums; a Required field of another kind passes.
    void walk(const FieldInfo& field, const void* value, const std::string& where) {
        const TypeDesc& type = *field.type;
        if (hasFlag(field.flags, FieldFlags::Required)) {
            const bool empty =
                (type.kind == TypeKind::Ref && type.getRef(value) == nullptr) ||
                (type.kind == TypeKind::String && static_cast<const std::string*>(value)->empty()) ||
                (type.kind == TypeKind::Enum && holdsNone(type, value));
            if (empty) {
                report(where, "is empty, and the component always uses it");
            }
        }
        if (hasFlag(field.flags, FieldFlags::Tag)) {
            checkTags(type, value, where);
        }
        if (hasFlag(field.flags, FieldFlags::MessageUpwards) && type.kind == TypeKind::String &&
            !receiverLater_) {
            const std::string& method = *static_cast<const std::string*>(value);
            // An empty name is left to the Required test, so an optional message may stay unset.
            if (!method.empty() && !offeredUpwards(object_, method)) {
                report(where,
                       fmt::format("sends \"{}\" upwards, but no component on {} or above has that method",
                                   method, objectLabel(object_)));
            }
        }
        walkInside(type, value, where);
    }

private:
    void checkTags(const TypeDesc& type, const void* value, const std::string& where) {
        if (type.kind == TypeKind::String) {
            const std::string& tag = *static_cast<const std::string*>(value);
            if (!tag.empty() && !tags_.contains(tag)) {
                report(where, fmt::format("tag \"{}\" is not in the tag table", tag));
            }
        } else if (type.kind == TypeKind::List && type.element().kind == TypeKind::String) {
            // A list of strings gives one finding per bad element, named by its index, such as
            // "Spawner.tags[2]"; an empty tag passes.
            for (std::size_t i = 0; i < type.size(value); ++i) {
                // The cast is there because at() takes a non-const pointer; the value is just
                // read.
                checkTags(type.element(), type.at(const_cast<void*>(value), i),
                          fmt::format("{}[{}]", where, i));
            }
        }
    }

    // Makes no tests of its own: it finds the records inside a value and passes their fields to
    // walk, where their own flags count. The second record in a list gives a path like
    // "Spawner.waves[1].prefab". Lists of plain values end here, since flags belong to fields and
    // not to elements.
    void walkInside(const TypeDesc& type, const void* value, const std::string& where) {
        if (type.kind == TypeKind::List) {
            void* list = const_cast<void*>(value);
            const TypeDesc& element = type.element();
            if (element.kind == TypeKind::Record || element.kind == TypeKind::List) {
                for (std::size_t i = 0; i < type.size(value); ++i) {
                    walkInside(element, type.at(list, i), fmt::format("{}[{}]", where, i));
                }
            }
        } else if (type.kind == TypeKind::Record) {
            for (const FieldInfo& field : type.record().fields) {
                walk(field, field.address(const_cast<void*>(value)), where + "." + std::string(field.name));
            }
        }
    }

    void report(const std::string& where, const std::string& what) {
        findings_.push_back(fmt::format("{}: {}: {}: {}", file_, objectLabel(object_), where, what));
    }

    const std::string& file_;
    const GameObject& object_;
    const TagTable& tags_;
    bool receiverLater_;
    std::vector<std::string>& findings_;
};

} // namespace

SceneChecker::SceneChecker(std::vector<std::filesystem::path> templateDirs, TagTable tags)
    : templateDirs_(std::move(templateDirs))
    , tags_(std::move(tags)) {}

std::vector<std::string> SceneChecker::check(const std::filesystem::path& file) const {
    std::vector<std::string> findings;
    std::string error;
    auto doc = readJsonFile(file, error);
    if (!doc) {
        findings.push_back(error);
        return findings;
    }
    // A scratch engine: the scene is built but never wakes, so no game code runs.
    Engine engine;
    // Declared after the engine, so it closes before the engine is destroyed and is still open
    // while destroySceneObjects runs below.
    detail::SceneBuilding::ActivationBatch batch(engine);
    SceneLoader loader(engine, templateDirs_);
    BuiltScene built;
    std::vector<std::string> problems;
    const SceneFile scene{file.string(), std::move(*doc)};
    if (!loader.build(scene, built, problems)) {
        for (std::string& problem : problems) {
            findings.push_back(std::move(problem));
        }
        return findings;
    }
    // The loop does not descend into children, so it relies on the engine listing them as objects
    // of their own.
    for (const auto& object : engine.objects()) {
        if (object->isDestroyed()) {
            continue;
        }
        // Unlike a tag field, an empty tag on an object is looked up too.
        if (!tags_.contains(object->tag())) {
            findings.push_back(fmt::format("{}: {}: tag \"{}\" is not in the tag table", scene.path,
                                           objectLabel(*object), object->tag()));
        }
        FieldWalk walk(scene.path, *object, tags_, parentedLater(*object, built.parentedAtRunTime), findings);
        for (const auto& component : object->components()) {
            for (const FieldInfo* field : component->decl().allFields()) {
                walk.walk(*field, field->address(component.get()),
                          fmt::format("{}.{}", component->decl().name, field->name));
            }
        }
    }
    detail::SceneBuilding::destroySceneObjects(engine);
    return findings;
}

std::vector<std::string> SceneChecker::checkBuildList(const std::filesystem::path& sceneDir) const {
    std::vector<std::string> findings;
    const std::filesystem::path path = sceneDir / "build.json";
    std::string error;
    const auto list = BuildList::read(path, error);
    if (!list) {
        findings.push_back(error);
        return findings;
    }
    for (std::size_t i = 0; i < list->scenes().size(); ++i) {
        const std::string& name = list->scenes()[i];
        std::error_code ec;
        // With the error code overload a path that cannot be examined counts as missing instead of
        // throwing. The position in the list is the build index: a missing third scene "dock" is
        // reported at /scenes/2.
        if (!std::filesystem::exists(sceneDir / (name + ".json"), ec)) {
            findings.push_back(fmt::format("{}: /scenes/{}: no scene file {}.json for build index {}",
                                           path.string(), i, name, i));
        }
    }
    return findings;
}

} // namespace furrow
