/*
 * Answers questions about declared classes by name or hash, registers those classes, and builds
 * message arguments. A class's own methods are merged with its base's by flattenMethods, which
 * must run before searchMethod can find anything. Field lookups need no such step, as they walk
 * the base chain each time. Stored arguments hold their value until delivery and are turned into a
 * MessageArg on demand, which is when an object reference is resolved.
 */
#include "platform/core/Reflection.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace furrow {

const FieldInfo* RecordDecl::findField(std::string_view fieldName) const noexcept {
    for (const FieldInfo& field : fields) {
        if (field.name == fieldName) {
            return &field;
        }
    }
    return nullptr;
}

std::string_view paramKindName(ParamKind kind) noexcept {
    switch (kind) {
    case ParamKind::None:
        return "none";
    case ParamKind::Object:
        return "object";
    case ParamKind::Int:
        return "int";
    case ParamKind::Float:
        return "float";
    case ParamKind::Bool:
        return "bool";
    case ParamKind::String:
        return "string";
    }
    return "none";
}

// Sets the kind together with the one matching payload field, as the other overloads do; readers
// should go by the kind. A null object still has kind Object, not None.
MessageArg MessageArg::of(Object* value) noexcept {
    MessageArg arg;
    arg.kind = ParamKind::Object;
    arg.object = value;
    return arg;
}

MessageArg MessageArg::of(int value) noexcept {
    MessageArg arg;
    arg.kind = ParamKind::Int;
    arg.intValue = value;
    return arg;
}

MessageArg MessageArg::of(float value) noexcept {
    MessageArg arg;
    arg.kind = ParamKind::Float;
    arg.floatValue = value;
    return arg;
}

MessageArg MessageArg::of(bool value) noexcept {
    MessageArg arg;
    arg.kind = ParamKind::Bool;
    arg.boolValue = value;
    return arg;
}

MessageArg MessageArg::of(std::string_view value) noexcept {
    MessageArg arg;
    arg.kind = ParamKind::String;
    arg.text = value;
    return arg;
}

// Compares addresses, not names, so it relies on each class having a single ClassDecl. A class
// counts as being itself.
bool ClassDecl::isA(const ClassDecl& other) const noexcept {
    for (const ClassDecl* decl = this; decl != nullptr; decl = decl->base) {
        if (decl == &other) {
            return true;
        }
    }
    return false;
}

// Searches from the derived class towards the base, so a field redeclared in a derived class hides
// the base's one of the same name.
const FieldInfo* ClassDecl::findField(std::string_view fieldName) const noexcept {
    for (const ClassDecl* decl = this; decl != nullptr; decl = decl->base) {
        for (const FieldInfo& field : decl->fields) {
            if (field.name == fieldName) {
                return &field;
            }
        }
    }
    return nullptr;
}

const MethodInfo* ClassDecl::searchMethod(std::uint64_t methodHash) const noexcept {
    // The binary search needs allMethods sorted by hash, as flattenMethods leaves it. lower_bound
    // gives the first entry not below the hash, which may be a different method or the end, hence
    // both checks on the result.
    const auto it =
        std::lower_bound(allMethods.begin(), allMethods.end(), methodHash,
                         [](const MethodInfo& method, std::uint64_t h) { return method.hash < h; });
    return it != allMethods.end() && it->hash == methodHash ? &*it : nullptr;
}

// Builds the table that message dispatch searches. The base must be flattened first, since its
// allMethods is read here and already holds everything it inherited. With base methods A and B and
// own methods B and C, the result is the own B and C plus the inherited A.
void ClassDecl::flattenMethods() {
    allMethods = methods;
    if (base != nullptr) {
        for (const MethodInfo& inherited : base->allMethods) {
            const bool overridden = std::any_of(methods.begin(), methods.end(), [&](const MethodInfo& own) {
                return own.hash == inherited.hash;
            });
            // Without this test both versions of an overridden method would share one hash, and
            // the search could return the base's.
            if (!overridden) {
                allMethods.push_back(inherited);
            }
        }
    }
    std::sort(allMethods.begin(), allMethods.end(),
              [](const MethodInfo& a, const MethodInfo& b) { return a.hash < b.hash; });
    // Rebuilt from the merged list, so inherited methods set their bits too and pass the filter in
    // GameObject::deliverMessage.
    methodMask = 0;
    for (const MethodInfo& method : allMethods) {
        methodMask |= methodMaskOf(method.hash);
    }
}

// Lists base fields before derived ones, each class in declaration order. Unlike findField it
// hides nothing, so a redeclared name appears twice. The pointers lead into the declarations' own
// lists and go stale if those lists change.
std::vector<const FieldInfo*> ClassDecl::allFields() const {
    std::vector<const ClassDecl*> chain;
    for (const ClassDecl* decl = this; decl != nullptr; decl = decl->base) {
        chain.push_back(decl);
    }
    std::vector<const FieldInfo*> result;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const FieldInfo& field : (*it)->fields) {
            result.push_back(&field);
        }
    }
    return result;
}

namespace {
std::map<std::string_view, const ClassDecl*>& registryTable() {
    // Created on first use, so registrations from static initialisers work in whatever order the
    // source files are initialised. The keys view the declarations' names, so both declaration and
    // name must outlive the table.
    static std::map<std::string_view, const ClassDecl*> table;
    return table;
}
} // namespace

bool Registry::add(const ClassDecl& decl) {
    // emplace leaves an existing entry alone. Adding the same declaration again therefore
    // succeeds, while a different one under a taken name is refused.
    const auto [entry, added] = registryTable().emplace(decl.name, &decl);
    if (!added && entry->second != &decl) {
        // Registration runs at static initialisation, before any engine or log exists.
        std::fprintf(stderr, "Registry: a second class named %.*s is refused; the first one stays\n",
                     static_cast<int>(decl.name.size()), decl.name.data());
        return false;
    }
    return true;
}

const ClassDecl* Registry::find(std::string_view name) noexcept {
    const auto& table = registryTable();
    const auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

// Comes out in name order, because the map is sorted, and so does not depend on the order of
// registration.
std::vector<const ClassDecl*> Registry::all() {
    std::vector<const ClassDecl*> result;
    for (const auto& [name, decl] : registryTable()) {
        result.push_back(decl);
    }
    return result;
}

MessageArg StoredArg::view() const noexcept {
    return std::visit(
        [](const auto& value) -> MessageArg {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return MessageArg::none();
            } else if constexpr (std::is_same_v<V, Ref<Object>>) {
                // Resolved at this moment: if the object was removed since it was stored, the
                // argument keeps kind Object but carries null.
                return MessageArg::of(value.get());
            } else if constexpr (std::is_same_v<V, std::string>) {
                return MessageArg::of(std::string_view(value));
            } else {
                return MessageArg::of(value);
            }
        },
        value_);
}

ParamKind StoredArg::kind() const noexcept {
    return view().kind;
}

// Null can mean that another kind is stored, that null was stored or that the object has been
// removed; kind() tells the first case from the others.
Object* StoredArg::object() const noexcept {
    const auto* ref = std::get_if<Ref<Object>>(&value_);
    return ref ? ref->get() : nullptr;
}

// Replaces the stored value whatever its kind was. Passing null leaves an Object argument that is
// null, not an empty one.
void StoredArg::setObject(Object* object) noexcept {
    value_ = Ref<Object>(object);
}

} // namespace furrow
