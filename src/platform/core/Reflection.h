#pragma once
// The declaration of a class: the fields a scene may set and the methods that can be called by
// name (messages, buttons, event lists, animation events, delayed calls). The scene loader, the
// scene checker, the scenario runner and Instantiate all work from it; nothing else reflects.
// The templates that fill declarations live in Declare.h.

#include "platform/core/Hash.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace furrow {

class ClassDecl;
struct RecordDecl;
template <class C>
class ClassBuilder;
template <class R>
class RecordBuilder;

enum class TypeKind : std::uint8_t {
    Int,
    Float,
    Double,
    Bool,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    Ref,       // an object, transform, component or asset
    List,      // arrays and lists
    Record,    // a nested record with its own fields
    EventList, // designer-bound calls
};

struct EnumEntry {
    std::string_view name;
    int value = 0;
};

/// How a field's value is laid out and reached. One per C++ type, built on first use.
struct TypeDesc {
    TypeKind kind = TypeKind::Int;
    std::string_view name;
    void (*copy)(void* dst, const void* src) = nullptr;

    // Enum
    std::span<const EnumEntry> enumEntries;
    int (*getEnum)(const void* value) = nullptr;
    void (*setEnum)(void* value, int entry) = nullptr;

    // Ref: the class a referenced object must be, reached lazily so that classes may refer to each
    // other (or to themselves) in any order.
    const ClassDecl& (*refClass)() = nullptr;
    Object* (*getRef)(const void* value) = nullptr;
    /// Stores the object; false (and nothing stored) when it is not of `refClass`.
    bool (*setRef)(void* value, Object* object) = nullptr;

    // List
    const TypeDesc& (*element)() = nullptr;
    std::size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, std::size_t count) = nullptr;
    void* (*at)(void* list, std::size_t index) = nullptr;

    // Record
    const RecordDecl& (*record)() = nullptr;
};

/// What the scene checker knows about a field beyond its type.
enum class FieldFlags : std::uint32_t {
    None = 0,
    /// A reference, text or enum the component always uses: leaving it empty (an enum at its
    /// "None" entry) is an error the checker reports.
    Required = 1u << 0,
    /// A string naming a by-name method that the component sends upwards (a relay's message).
    MessageUpwards = 1u << 1,
    /// A string (or list of strings) holding tag names: the checker looks each up in the tag table.
    Tag = 1u << 2,
};

[[nodiscard]] constexpr FieldFlags operator|(FieldFlags a, FieldFlags b) noexcept {
    return static_cast<FieldFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
[[nodiscard]] constexpr bool hasFlag(FieldFlags set, FieldFlags flag) noexcept {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

struct FieldInfo {
    std::string_view name;
    const TypeDesc* type = nullptr;
    /// The field inside its owner (an Object for class fields, the record for record fields).
    void* (*address)(void* owner) = nullptr;
    FieldFlags flags = FieldFlags::None;
};

struct RecordDecl {
    std::string_view name;
    std::vector<FieldInfo> fields;
    [[nodiscard]] const FieldInfo* findField(std::string_view fieldName) const noexcept;
};

/// A method name with its hash, computed where the name is written (at compile time for literals).
struct MethodName {
    std::string_view text;
    std::uint64_t hash;
    constexpr MethodName(const char* name) noexcept
        : text(name)
        , hash(hashName(text)) {}
    constexpr MethodName(std::string_view name) noexcept
        : text(name)
        , hash(hashName(name)) {}
    MethodName(const std::string& name) noexcept
        : text(name)
        , hash(hashName(text)) {}
};

/// Two bits of a 64-bit filter for a method hash: an object whose components' masks lack them has
/// no such method, so a message passes it with one test.
[[nodiscard]] constexpr std::uint64_t methodMaskOf(std::uint64_t methodHash) noexcept {
    return (1ull << (methodHash & 63u)) | (1ull << ((methodHash >> 6) & 63u));
}

/// What a method called by name takes.
enum class ParamKind : std::uint8_t { None, Object, Int, Float, Bool, String };

[[nodiscard]] std::string_view paramKindName(ParamKind kind) noexcept;

/// The argument of one call by name. It borrows its text; it never allocates.
struct MessageArg {
    ParamKind kind = ParamKind::None;
    Object* object = nullptr;
    int intValue = 0;
    float floatValue = 0;
    bool boolValue = false;
    std::string_view text;

    [[nodiscard]] static MessageArg none() noexcept { return {}; }
    [[nodiscard]] static MessageArg of(Object* value) noexcept;
    [[nodiscard]] static MessageArg of(int value) noexcept;
    [[nodiscard]] static MessageArg of(float value) noexcept;
    [[nodiscard]] static MessageArg of(bool value) noexcept;
    [[nodiscard]] static MessageArg of(std::string_view value) noexcept;
    [[nodiscard]] static MessageArg of(const char* value) noexcept { return of(std::string_view(value)); }
};

struct MethodInfo {
    std::string_view name;
    std::uint64_t hash = 0;
    ParamKind param = ParamKind::None;
    /// The second parameter of a method of two (`typeText(label, message)`); None for the others.
    ParamKind param2 = ParamKind::None;
    bool routine = false;
    /// Calls the method on `self`; false when the argument cannot be given to it.
    bool (*invoke)(Object* self, const MessageArg& arg) = nullptr;
    /// For a routine: starts it on `self` and returns its id (null when it cannot be started).
    RoutineId (*start)(Object* self, const MessageArg& arg) = nullptr;
    /// For a method of two parameters: calls it with both; false when either cannot be given.
    bool (*invokeTwo)(Object* self, const MessageArg& first, const MessageArg& second) = nullptr;
};

/// Frame hooks a class overrides; only those classes go on the per-frame lists.
enum FrameHook : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    /// Any of the contact hooks (triggers, collisions, particle hits): objects none of whose
    /// components has one are not offered contacts at all.
    kHookContacts = 1u << 3,
};

class Behaviour;

class ClassDecl {
public:
    std::string_view name;
    std::uint64_t hash = 0;
    const ClassDecl* base = nullptr;
    /// Creates a component of this class; null for abstract classes and non-components.
    Behaviour* (*create)() = nullptr;
    /// Creates an asset of this class (a declared class that is neither a component nor a scene
    /// object, such as an audio clip); null for every other class.
    Object* (*createAsset)() = nullptr;
    std::uint32_t hooks = 0;
    std::vector<FieldInfo> fields;   // own fields, in declaration order
    std::vector<MethodInfo> methods; // own methods, sorted by hash
    /// Own and inherited methods, sorted by hash (the most derived wins), and their filter mask.
    std::vector<MethodInfo> allMethods;
    std::uint64_t methodMask = 0;

    /// The method of this hash in allMethods, without the mask test.
    [[nodiscard]] const MethodInfo* searchMethod(std::uint64_t methodHash) const noexcept;

    /// Fills allMethods and methodMask once the own methods are declared and the base is complete.
    void flattenMethods();

    [[nodiscard]] bool isA(const ClassDecl& other) const noexcept;
    /// A field of this class or of a base class.
    [[nodiscard]] const FieldInfo* findField(std::string_view fieldName) const noexcept;
    /// A method of this class or of a base class (the most derived one wins).
    [[nodiscard]] const MethodInfo* findMethod(std::uint64_t methodHash) const noexcept {
        const std::uint64_t wanted = methodMaskOf(methodHash);
        return (methodMask & wanted) == wanted ? searchMethod(methodHash) : nullptr;
    }
    [[nodiscard]] const MethodInfo* findMethod(std::string_view methodName) const noexcept {
        return findMethod(hashName(methodName));
    }
    /// Fields of the base classes first, then this class's own.
    [[nodiscard]] std::vector<const FieldInfo*> allFields() const;
};

/// Every declared class by name: components, assets, the scene object and the transform.
class Registry {
public:
    /// Adds a class; a second, different class under a name already taken is refused (false) with
    /// one line on the standard error, and the first one stays.
    static bool add(const ClassDecl& decl);
    [[nodiscard]] static const ClassDecl* find(std::string_view name) noexcept;
    [[nodiscard]] static std::vector<const ClassDecl*> all();
};

/// The stored argument of an event-list call (the scene's copy of a MessageArg).
class StoredArg {
public:
    StoredArg() = default;
    explicit StoredArg(int value)
        : value_(value) {}
    explicit StoredArg(float value)
        : value_(value) {}
    explicit StoredArg(bool value)
        : value_(value) {}
    explicit StoredArg(std::string value)
        : value_(std::move(value)) {}
    explicit StoredArg(Object* object)
        : value_(Ref<Object>(object)) {}

    [[nodiscard]] MessageArg view() const noexcept;
    [[nodiscard]] ParamKind kind() const noexcept;
    [[nodiscard]] Object* object() const noexcept;
    void setObject(Object* object) noexcept;

private:
    std::variant<std::monostate, Ref<Object>, int, float, bool, std::string> value_;
};

} // namespace furrow
