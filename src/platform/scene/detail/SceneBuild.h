#pragma once
// One load of a scene file or a template file: what SceneLoader builds with. The work is split by
// what it reads, one file each: the building (structure, objects, components, assets, and the
// fields once everything exists), the instances of templates (and template files), the values
// of fields, and references.

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace furrow {

class Engine;
struct EventCall;
class EventList;

namespace detail {

using nlohmann::json;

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

/// Fields still to be set once every object of the load exists (references may point anywhere).
struct PendingFields {
    Scope* scope = nullptr;
    Object* owner = nullptr;
    GameObject* object = nullptr; // null for assets
    const ClassDecl* decl = nullptr;
    const json* node = nullptr;
    std::string pointer;
};

/// A JSON pointer's escaping of one key ("a/b" is "a~1b").
[[nodiscard]] std::string escapePointer(std::string_view key);
[[nodiscard]] const char* jsonKind(const json& value);
/// The object at `path` below what an instance placed; the root itself for an empty path.
[[nodiscard]] GameObject* findPlaced(const Scope& scope, std::string_view path);

class SceneBuild {
public:
    SceneBuild(Engine& engine, const std::vector<std::filesystem::path>& templateDirs,
               std::vector<std::string>& problems)
        : engine_(engine)
        , templateDirs_(templateDirs)
        , problems_(problems) {}

    /// Builds the file; false, with everything it created destroyed again, on any problem.
    bool build(const SceneFile& file, BuiltScene& out);
    /// Reads the template file NAME.json and gives its template NAME; null on any problem.
    GameObject* loadTemplate(std::string_view name);

private:
    // ---- building (SceneBuild.cpp): the file's structure, objects, components and assets, then their fields

    Scope& addScope(std::string file, const json& doc);
    void fileProblem(const Scope& scope, std::string_view pointer, std::string message);
    static std::string objectLabel(const GameObject& object);
    /// A problem with a field value: file, object path, Class.field and the JSON pointer.
    void fieldProblem(std::string message);
    void readFile(Scope& scope, bool sceneFile);
    void readAssets(Scope& scope, const json& list);
    Object* findAsset(std::string_view name) const;
    void commitAssets();
    void readObjectList(Scope& scope, const json& list, const std::string& pointer, GameObject* parent,
                        bool templates);
    /// Whether a component's or asset's "id" names it for references: always, unless its class
    /// declares a field of that name and the value is not a text (a counting mode, say).
    static bool isReferenceId(const ClassDecl& decl, const json& value);
    void registerId(Scope& scope, const json& id, Object* object, const std::string& pointer);
    void readObject(Scope& scope, const json& node, const std::string& pointer, GameObject* parent,
                    bool asTemplate);
    /// Sets what an object entry says on `object`: its id, tag, active flag and transform, the
    /// components and children it adds and, in an instance, the component fields it changes.
    void applyEntries(Scope& scope, GameObject& target, const json& node, const std::string& pointer,
                      bool asTemplate, EntryContext context);
    void readComponents(Scope& scope, GameObject& object, const json& list, const std::string& pointer);
    void runPending();
    void setFields(const PendingFields& entry);

    // ---- instances (SceneInstances.cpp): templates placed as instances, and template files

    static bool isComponentClass(std::string_view name);
    /// An instance of a template placed in a scene or in another template: the template's objects
    /// built again as objects of this load (each instance with ids of its own), then changed by the
    /// entry's own keys (on the instance's root) and its overrides (on objects inside it).
    void readInstance(Scope& scope, const json& node, const std::string& pointer, GameObject* parent,
                      bool asTemplate);
    /// Builds the template's objects under `parent` in a scope of their own.
    Scope& placeTemplate(const std::string& name, const TemplateSource& source, GameObject* parent,
                         bool asTemplate, bool unpack);
    void readOverrides(Scope& scope, const Scope& inst, const std::string& name, const json& overrides,
                       const std::string& pointer, bool asTemplate);
    /// Queues the fields an override gives for the object's one component of that class.
    void overrideComponent(Scope& scope, GameObject& object, const std::string& className, const json& fields,
                           const std::string& pointer);
    /// The template an instance names: one of the file's own templates, else the template NAME of the
    /// template file NAME.json (a name with folders, "levels/Level3", is the template Level3 of
    /// levels/Level3.json).
    bool findTemplate(const Scope& scope, const std::string& name, TemplateSource& source, std::string& why);
    static bool templateNode(const json& doc, std::string_view name, const json*& node, std::string& pointer);
    /// A template file read for instances, once per load; null (with its problem) when unreadable.
    const json* instanceFile(const std::filesystem::path& path);
    /// The template NAME of the template file NAME.json, read into this load.
    GameObject* templateFile(std::string_view name, std::string& why);

    // ---- values (SceneValues.cpp): a field's JSON value read into its declared type

    bool readVector(const json& value, float* out, std::size_t count);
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
    bool wrongType(std::string_view expected, const json& value);
    bool outOfRange(std::string_view expected, const json& value);
    bool readValue(const TypeDesc& type, void* dst, const json& value);
    bool readEnum(const TypeDesc& type, void* dst, const json& value);
    bool readColor(Color& color, const json& value);
    bool readRecord(const RecordDecl& record, void* dst, const json& value);
    bool readEventList(EventList& list, const json& value);
    bool readEventCall(EventCall& call, const json& node);
    /// The class whose method a call names, as callMethod will find it; null with a problem.
    const ClassDecl* methodOwnerDecl(Object& target, std::string_view component);

    // ---- references (SceneReferences.cpp): "#id", paths, "template:" and asset names

    /// Resolves a reference to what `wanted` asks for (null: an object or component as named).
    bool resolveReference(const json& value, const ClassDecl* wanted, Object*& out);
    /// What a reference to `found` gives a field of class `wanted`: the object, its transform or
    /// its component of that class.
    static Object* adapt(Object* found, const ClassDecl& wanted);
    GameObject* objectAtPath(const Scope& scope, std::string_view path) const;
    GameObject* templateReference(std::string_view text, std::string& why);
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

} // namespace detail
} // namespace furrow
