#pragma once
// Filling class declarations. A component class names itself with FURROW_CLASS in its body, lists
// its fields and by-name methods in a static `declare`, and registers in its source file. Each
// field and method is named once: its declared name is its member name.
//
//   class Relay : public Behaviour {
//       FURROW_CLASS(Relay, Behaviour)
//       std::string functionName;
//       Ref<GameObject> target;
//       void OnHook(GameObject* load);
//       static void declare(ClassBuilder<Relay>& c) {
//           c.fields<&Relay::functionName>()
//               .field<&Relay::target>(FieldFlags::Required)
//               .methods<&Relay::OnHook>();
//       }
//   };
//   FURROW_REGISTER(Relay)   // in Relay.cpp
//
// There is no form that names a member twice. The few engine classes whose scene name differs from
// the member's (a backing field behind an accessor) use detail::Renamed (platform/core/detail/
// Renamed.h), which game code cannot include.
// Records (plain structs used as field values) have a static `declare(RecordBuilder<R>&)` with the
// same forms, and enums an ADL function `std::span<const EnumEntry> enumEntries(E)`.

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/MemberName.h"
#include "platform/core/Reflection.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace furrow {

// Declared ahead because the detail templates refer to these three before their definitions, and
// the descriptions refer to each other.
template <class T>
const ClassDecl& declOf();
template <class T>
const TypeDesc& typeOf();
template <class R>
const RecordDecl& recordOf();

namespace detail {

struct Renamed;

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

/// A base that only names what its kinds share (`using SceneAbstract = ItsName;` in the class): a
/// scene adds one of its kinds, never the base itself. Derived classes are not abstract by this.
template <class T>
concept SceneAbstract = requires {
    typename T::SceneAbstract;
}
&&std::is_same_v<typename T::SceneAbstract, T>;

// An inherited declare does not match, because ClassBuilder<T> does not convert to the base's
// builder. A class without its own declare therefore adds nothing, instead of declaring the base's
// members a second time.
template <class T>
concept HasClassDeclare = requires(ClassBuilder<T>& builder) {
    T::declare(builder);
};
template <class T>
concept HasRecordDeclare = requires(RecordBuilder<T>& builder) {
    T::declare(builder);
};
// The call is unqualified, so enumEntries is found by argument-dependent lookup and must sit in
// the enum's own namespace.
template <class T>
concept HasEnumEntries = std::is_enum_v<T> && requires(T value) {
    { enumEntries(value) } -> std::convertible_to<std::span<const EnumEntry>>;
};

/// What an object argument gives a parameter of a scene class: the object, its transform, or its
/// component of the class (null when it has none).
GameObject* objectAsGameObject(Object* object) noexcept;
Transform* objectAsTransform(Object* object) noexcept;
Component* componentOn(Object* object, const ClassDecl& decl) noexcept;
RoutineId startRoutineOn(Object* self, Routine routine);

// References and const are stripped first, so const std::string& counts as a string. Otherwise the
// match is exact: double or unsigned is refused at compile time.
template <class P>
constexpr ParamKind paramKindOf() {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, int>) {
        return ParamKind::Int;
    } else if constexpr (std::is_same_v<D, float>) {
        return ParamKind::Float;
    } else if constexpr (std::is_same_v<D, bool>) {
        return ParamKind::Bool;
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        return ParamKind::String;
    } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>) {
        return ParamKind::Object;
    } else {
        // The condition depends on D, so it fails only when an unsupported type reaches this
        // branch; a plain false could be rejected even with no such use.
        static_assert(sizeof(D) == 0,
                      "a by-name method takes int, float, bool, a string or an object pointer");
    }
}

/// A by-name argument converted to what a method's parameter takes; nullopt when it cannot be.
template <class P>
std::optional<std::remove_cvref_t<P>> convertArgument(const MessageArg& arg) {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, int>) {
        if (arg.kind == ParamKind::Int) {
            return arg.intValue;
        }
    } else if constexpr (std::is_same_v<D, float>) {
        if (arg.kind == ParamKind::Float) {
            return arg.floatValue;
        }
        if (arg.kind == ParamKind::Int) {
            return static_cast<float>(arg.intValue);
        }
    } else if constexpr (std::is_same_v<D, bool>) {
        if (arg.kind == ParamKind::Bool) {
            return arg.boolValue;
        }
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        if (arg.kind == ParamKind::String) {
            return D(arg.text);
        }
    } else {
        using Target = std::remove_pointer_t<D>;
        if (arg.kind != ParamKind::Object) {
            return std::nullopt;
        }
        Object* object = arg.object;
        // Null is a valid argument for an object parameter. The cast makes an optional that holds
        // a null pointer, which callers can tell apart from nullopt.
        if (object == nullptr) {
            return static_cast<D>(nullptr);
        }
        if constexpr (std::is_same_v<Target, Object>) {
            return object;
        } else if constexpr (std::is_same_v<Target, GameObject>) {
            return objectAsGameObject(object);
        } else if constexpr (std::is_same_v<Target, Transform>) {
            return objectAsTransform(object);
        } else {
            // The object itself is tried first, so a component passed directly is used even when
            // its object carries another of the same class.
            if (auto* direct = dynamic_cast<D>(object)) {
                return direct;
            }
            if constexpr (std::is_base_of_v<Component, Target>) {
                // An object (or another of its components) stands for its component of this class.
                if (Component* found = componentOn(object, declOf<Target>())) {
                    return static_cast<D>(found);
                }
            }
        }
    }
    return std::nullopt;
}

template <class F>
struct MemberFn;
template <class C, class R>
struct MemberFn<R (C::*)()> {
    using Class = C;
    using Result = R;
    static constexpr int arity = 0;
    using Param = void;
};
template <class C, class R, class P>
struct MemberFn<R (C::*)(P)> {
    using Class = C;
    using Result = R;
    static constexpr int arity = 1;
    using Param = P;
};
template <class C, class R, class P, class Q>
struct MemberFn<R (C::*)(P, Q)> {
    using Class = C;
    using Result = R;
    static constexpr int arity = 2;
    using Param = P;
    using Param2 = Q;
};

/// A method of two parameters called with two arguments; false when either cannot be given.
template <auto Method>
bool invokeBoundTwo(Object* self, const MessageArg& first, const MessageArg& second) {
    using Fn = MemberFn<decltype(Method)>;
    auto one = convertArgument<typename Fn::Param>(first);
    auto two = convertArgument<typename Fn::Param2>(second);
    if (!one || !two) {
        return false;
    }
    (static_cast<typename Fn::Class*>(self)->*Method)(*one, *two);
    return true;
}

template <auto Method>
bool invokeBound(Object* self, const MessageArg& arg) {
    using Fn = MemberFn<decltype(Method)>;
    auto* target = static_cast<typename Fn::Class*>(self);
    auto finish = [&](auto&& call) {
        if constexpr (std::is_same_v<typename Fn::Result, Routine>) {
            startRoutineOn(self, call());
        } else {
            call();
        }
    };
    if constexpr (Fn::arity == 0) {
        finish([&] { return (target->*Method)(); });
        return true;
    } else if constexpr (Fn::arity == 2) {
        static_cast<void>(target);
        static_cast<void>(arg);
        return false; // one argument cannot fill two parameters
    } else {
        auto value = convertArgument<typename Fn::Param>(arg);
        if (!value) {
            return false;
        }
        finish([&] { return (target->*Method)(*value); });
        return true;
    }
}

template <auto Method>
RoutineId startBound(Object* self, const MessageArg& arg) {
    using Fn = MemberFn<decltype(Method)>;
    auto* target = static_cast<typename Fn::Class*>(self);
    if constexpr (Fn::arity == 0) {
        return startRoutineOn(self, (target->*Method)());
    } else if constexpr (Fn::arity == 2) {
        static_cast<void>(target);
        static_cast<void>(arg);
        return RoutineId{};
    } else {
        auto value = convertArgument<typename Fn::Param>(arg);
        return value ? startRoutineOn(self, (target->*Method)(*value)) : RoutineId{};
    }
}

template <class T>
std::uint32_t hooksOf() {
    std::uint32_t hooks = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Behaviour::Update)>) {
            hooks |= kHookUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>) {
            hooks |= kHookFixedUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Behaviour::LateUpdate)>) {
            hooks |= kHookLateUpdate;
        }
        constexpr bool contacts =
            !std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Behaviour::OnTriggerEnter)> ||
            !std::is_same_v<decltype(&T::OnTriggerStay), decltype(&Behaviour::OnTriggerStay)> ||
            !std::is_same_v<decltype(&T::OnTriggerExit), decltype(&Behaviour::OnTriggerExit)> ||
            !std::is_same_v<decltype(&T::OnCollisionEnter), decltype(&Behaviour::OnCollisionEnter)> ||
            !std::is_same_v<decltype(&T::OnParticleCollision), decltype(&Behaviour::OnParticleCollision)>;
        if constexpr (contacts) {
            hooks |= kHookContacts;
        }
    }
    return hooks;
}

// Gives names for the plain types only. For enums, references, lists and records, makeType
// replaces the fallback "value" with a better name.
template <class T>
std::string_view typeNameOf() {
    if constexpr (std::is_same_v<T, int>) {
        return "int";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return "Vector2";
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return "Vector3";
    } else if constexpr (std::is_same_v<T, Vec4>) {
        return "Vector4";
    } else if constexpr (std::is_same_v<T, Quat>) {
        return "Quaternion";
    } else if constexpr (std::is_same_v<T, Color>) {
        return "Color";
    } else if constexpr (std::is_same_v<T, EventList>) {
        return "EventList";
    } else {
        return "value";
    }
}

// Builds the description by picking one branch for T at compile time. The lambdas capture nothing,
// so they convert to plain function pointers, and each expects its void pointer to address exactly
// a T.
template <class T>
TypeDesc makeType() {
    TypeDesc type;
    type.name = typeNameOf<T>();
    type.copy = [](void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); };
    if constexpr (std::is_same_v<T, int>) {
        type.kind = TypeKind::Int;
    } else if constexpr (std::is_same_v<T, float>) {
        type.kind = TypeKind::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        type.kind = TypeKind::Double;
    } else if constexpr (std::is_same_v<T, bool>) {
        type.kind = TypeKind::Bool;
    } else if constexpr (std::is_same_v<T, std::string>) {
        type.kind = TypeKind::String;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        type.kind = TypeKind::Vec2;
    } else if constexpr (std::is_same_v<T, Vec3>) {
        type.kind = TypeKind::Vec3;
    } else if constexpr (std::is_same_v<T, Vec4>) {
        type.kind = TypeKind::Vec4;
    } else if constexpr (std::is_same_v<T, Quat>) {
        type.kind = TypeKind::Quat;
    } else if constexpr (std::is_same_v<T, Color>) {
        type.kind = TypeKind::Color;
    } else if constexpr (std::is_same_v<T, EventList>) {
        type.kind = TypeKind::EventList;
    } else if constexpr (HasEnumEntries<T>) {
        type.kind = TypeKind::Enum;
        type.name = "enum";
        // T{} is passed so that argument-dependent lookup finds the overload for this enum.
        type.enumEntries = enumEntries(T{});
        // Values pass through int both ways, so enumerators have to fit in an int. setEnum does
        // not check that the number is one of the entries.
        type.getEnum = [](const void* value) { return static_cast<int>(*static_cast<const T*>(value)); };
        type.setEnum = [](void* value, int entry) { *static_cast<T*>(value) = static_cast<T>(entry); };
    } else if constexpr (IsRef<T>::value) {
        using Target = typename T::element_type;
        type.kind = TypeKind::Ref;
        type.name = Target::className;
        // The function's address is stored, not its result. A class with a Ref to itself would
        // otherwise re-enter declOf while its static is still being built. The element and record
        // pointers below are deferred in the same way.
        type.refClass = &declOf<Target>;
        type.getRef = [](const void* value) -> Object* { return static_cast<const T*>(value)->get(); };
        // Null clears the reference and succeeds. An object of the wrong class gives false and
        // leaves the old value in place.
        type.setRef = [](void* value, Object* object) {
            if (object == nullptr) {
                *static_cast<T*>(value) = nullptr;
                return true;
            }
            auto* typed = dynamic_cast<Target*>(object);
            if (typed == nullptr) {
                return false;
            }
            *static_cast<T*>(value) = typed;
            return true;
        };
    } else if constexpr (IsVector<T>::value) {
        using Element = typename T::value_type;
        type.kind = TypeKind::List;
        type.name = "list";
        type.element = &typeOf<Element>;
        // The index passed to at is not checked against size, and a resize may invalidate element
        // pointers obtained earlier. std::vector<bool> cannot be used, as its elements have no
        // address.
        type.size = [](const void* list) { return static_cast<const T*>(list)->size(); };
        type.resize = [](void* list, std::size_t count) { static_cast<T*>(list)->resize(count); };
        type.at = [](void* list, std::size_t index) -> void* { return &(*static_cast<T*>(list))[index]; };
    } else if constexpr (HasRecordDeclare<T>) {
        type.kind = TypeKind::Record;
        type.name = T::recordName;
        type.record = &recordOf<T>;
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be a declared field");
    }
    return type;
}

} // namespace detail

/// The type description of a field type, built once.
template <class T>
const TypeDesc& typeOf() {
    // The static keeps one address for the whole run, so FieldInfo can hold a pointer to it.
    static const TypeDesc type = detail::makeType<T>();
    return type;
}

template <class C>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassDecl& decl)
        : decl_(decl) {}

    /// A field a scene may set, under its member name.
    template <auto Member>
    ClassBuilder& field(FieldFlags flags = FieldFlags::None) {
        return addField<Member>(memberName<Member>(), flags);
    }
    /// Fields a scene may set, each under its member name.
    template <auto... Members>
    ClassBuilder& fields() {
        (addField<Members>(memberName<Members>(), FieldFlags::None), ...);
        return *this;
    }

    /// A field under its member name whose owner hears `Touch(owner)` whenever the field is reached
    /// through the declaration (a loaded scene, a script, a copy): for members behind setters that
    /// keep a cache (a collider's shape).
    template <auto Member, auto Touch>
    ClassBuilder& touchingField(FieldFlags flags = FieldFlags::None) {
        return addTouchingField<Member, Touch>(memberName<Member>(), flags);
    }

    /// Methods that buttons, messages, event lists, animation events and delayed calls may call,
    /// each by its member name.
    template <auto... Methods>
    ClassBuilder& methods() {
        (addMethod<Methods>(memberName<Methods>()), ...);
        return *this;
    }

private:
    friend struct detail::Renamed;

    template <auto Member>
    ClassBuilder& addField(std::string_view name, FieldFlags flags) {
        using Field = std::remove_cvref_t<decltype(std::declval<C&>().*Member)>;
        decl_.fields.push_back(FieldInfo{
            name, &typeOf<Field>(),
            [](void* owner) -> void* { return &(static_cast<C*>(static_cast<Object*>(owner))->*Member); },
            flags});
        return *this;
    }

    /// A field whose owner hears `Touch(owner)` whenever the field is reached through the
    /// declaration (a loaded scene, a script, a copy): for members kept private behind setters that
    /// keep a cache (a transform's local pose).
    template <auto Member, auto Touch>
    ClassBuilder& addTouchingField(std::string_view name, FieldFlags flags) {
        using Field = std::remove_cvref_t<decltype(std::declval<C&>().*Member)>;
        decl_.fields.push_back(FieldInfo{name, &typeOf<Field>(),
                                         [](void* owner) -> void* {
                                             C& object = *static_cast<C*>(static_cast<Object*>(owner));
                                             Touch(object);
                                             return &(object.*Member);
                                         },
                                         flags});
        return *this;
    }

    template <auto Method>
    ClassBuilder& addMethod(std::string_view name) {
        using Fn = detail::MemberFn<decltype(Method)>;
        MethodInfo info;
        info.name = name;
        info.hash = hashName(name);
        if constexpr (Fn::arity >= 1) {
            info.param = detail::paramKindOf<typename Fn::Param>();
        }
        if constexpr (Fn::arity == 2) {
            static_assert(!std::is_same_v<typename Fn::Result, Routine>,
                          "a routine takes one argument at most");
            info.param2 = detail::paramKindOf<typename Fn::Param2>();
            info.invokeTwo = &detail::invokeBoundTwo<Method>;
        }
        info.routine = std::is_same_v<typename Fn::Result, Routine>;
        info.invoke = &detail::invokeBound<Method>;
        if constexpr (std::is_same_v<typename Fn::Result, Routine>) {
            info.start = &detail::startBound<Method>;
        }
        const auto at = std::lower_bound(decl_.methods.begin(), decl_.methods.end(), info.hash,
                                         [](const MethodInfo& m, std::uint64_t h) { return m.hash < h; });
        decl_.methods.insert(at, info);
        return *this;
    }

    ClassDecl& decl_;
};

template <class R>
class RecordBuilder {
public:
    explicit RecordBuilder(RecordDecl& decl)
        : decl_(decl) {}

    /// A field of the record, under its member name.
    template <auto Member>
    RecordBuilder& field(FieldFlags flags = FieldFlags::None) {
        return addField<Member>(memberName<Member>(), flags);
    }
    /// Fields of the record, each under its member name.
    template <auto... Members>
    RecordBuilder& fields() {
        (addField<Members>(memberName<Members>(), FieldFlags::None), ...);
        return *this;
    }

private:
    template <auto Member>
    RecordBuilder& addField(std::string_view name, FieldFlags flags) {
        using Field = std::remove_cvref_t<decltype(std::declval<R&>().*Member)>;
        decl_.fields.push_back(
            FieldInfo{name, &typeOf<Field>(),
                      [](void* owner) -> void* { return &(static_cast<R*>(owner)->*Member); }, flags});
        return *this;
    }

    RecordDecl& decl_;
};

/// The declaration of class T (a component, asset, GameObject or Transform), built once.
template <class T>
const ClassDecl& declOf() {
    static const ClassDecl decl = [] {
        ClassDecl d;
        d.name = T::className;
        d.hash = hashName(T::className);
        if constexpr (!std::is_void_v<typename T::Super>) {
            d.base = &declOf<typename T::Super>();
        }
        if constexpr (std::is_base_of_v<Behaviour, T> && !std::is_abstract_v<T> &&
                      !detail::SceneAbstract<T> && std::is_default_constructible_v<T>) {
            d.create = []() -> Behaviour* { return new T(); };
        }
        if constexpr (std::is_base_of_v<Object, T> && !std::is_base_of_v<Component, T> &&
                      !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            d.createAsset = []() -> Object* { return new T(); };
        }
        d.hooks = detail::hooksOf<T>();
        if constexpr (detail::HasClassDeclare<T>) {
            ClassBuilder<T> builder(d);
            T::declare(builder);
        }
        d.flattenMethods();
        return d;
    }();
    return decl;
}

// Records have no base, hash or factory, so a name and the fields from declare are enough.
// recordName and declare must both be accessible static members.
template <class R>
const RecordDecl& recordOf() {
    static const RecordDecl decl = [] {
        RecordDecl d;
        d.name = R::recordName;
        RecordBuilder<R> builder(d);
        R::declare(builder);
        return d;
    }();
    return decl;
}

} // namespace furrow

// Two steps are needed because ## pastes its operands unexpanded. The extra call expands __LINE__
// first, giving a name such as furrowRegistered_12, so several classes can be registered in one
// source file without a clash.
#define FURROW_CONCAT_INNER(a, b) a##b
#define FURROW_CONCAT(a, b) FURROW_CONCAT_INNER(a, b)

/// In the class's source file: defines its decl() and adds it to the registry.
#define FURROW_REGISTER(ClassName)                                                                           \
    const ::furrow::ClassDecl& ClassName::decl() const noexcept {                                            \
        return ::furrow::declOf<ClassName>();                                                                \
    }                                                                                                        \
    namespace {                                                                                              \
    [[maybe_unused]] const bool                                                                              \
        FURROW_CONCAT(furrowRegistered_, __LINE__) = ::furrow::Registry::add(::furrow::declOf<ClassName>()); \
    }
