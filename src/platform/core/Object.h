#pragma once
// Every engine thing that scenes and fields can refer to (objects, components, assets) is an Object
// with an id. Ids carry a generation, so a reference to something that was removed resolves to
// null instead of dangling.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace furrow {

class ClassDecl;

/// Slot index plus generation; generation 0 is the null id.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    [[nodiscard]] constexpr bool isNull() const noexcept { return generation == 0; }
    friend constexpr bool operator==(ObjectId, ObjectId) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Objects made with new (every scene object, component and asset) share memory of their
    /// own, in large pages: a frame over a big scene then reaches them without a translation miss
    /// at every object, and removing them returns their blocks to that memory at once.
    [[nodiscard]] static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    [[nodiscard]] ObjectId id() const noexcept { return id_; }
    [[nodiscard]] const std::string& name() const noexcept { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    /// The declaration of this object's class (fields and methods by name).
    [[nodiscard]] virtual const ClassDecl& decl() const noexcept = 0;

    /// The live object with this id, or null when it was removed (or the id is null).
    [[nodiscard]] static Object* resolve(ObjectId id) noexcept;
    /// How many objects have been removed so far. While it stays the same, every pointer to an
    /// object that was live still points to it, so a frame loop can skip resolving ids.
    [[nodiscard]] static std::uint64_t removals() noexcept;

protected:
    // Whether the engine calls this object's frame hooks. It sits right after the vtable pointer so
    // that a frame's dispatch loop touches one cache line per component.
    bool live_ = false;

private:
    ObjectId id_;
    std::string name_;
};

/// For the containers an object keeps and every frame reads (a collider's neighbours, a path's
/// points): their storage comes from the objects' own memory, beside the objects, rather than
/// from wherever the heap has room.
template <class T>
class SceneAllocator {
public:
    using value_type = T;

    SceneAllocator() noexcept = default;
    template <class U>
    SceneAllocator(const SceneAllocator<U>& /*other*/) noexcept {} // NOLINT: as allocators convert

    [[nodiscard]] T* allocate(std::size_t count) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        return static_cast<T*>(Object::operator new(count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept {
        Object::operator delete(memory, count * sizeof(T));
    }
    friend bool operator==(const SceneAllocator& /*a*/, const SceneAllocator& /*b*/) noexcept { return true; }
};

/// A reference to an Object held in a field: it reaches the object while it exists and reads as
/// null once the object has been removed.
template <class T>
class Ref {
public:
    using element_type = T;

    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* object) noexcept
        : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other)
    noexcept
        : Ref(other.get()) {}

    [[nodiscard]] T* get() const noexcept { return static_cast<T*>(Object::resolve(id_)); }
    T* operator->() const noexcept { return get(); }
    T& operator*() const noexcept { return *get(); }
    explicit operator bool() const noexcept { return get() != nullptr; }
    operator T*() const noexcept { return get(); }

    [[nodiscard]] ObjectId id() const noexcept { return id_; }
    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.get() == nullptr; }

private:
    ObjectId id_;
};

/// `call`, run only while `owner` exists: a callback that may come after the component that asked
/// for it is gone (a tween's completion, an SDK's answer) then reaches no one.
///   tween.onComplete(whileAlive(*this, [this] { Next(); }));
template <class F>
[[nodiscard]] auto whileAlive(const Object& owner, F call) {
    return [owner = owner.id(), call = std::move(call)](auto&&... args) {
        if (Object::resolve(owner) != nullptr) {
            call(std::forward<decltype(args)>(args)...);
        }
    };
}

} // namespace furrow
