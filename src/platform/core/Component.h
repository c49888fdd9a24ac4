#pragma once
// Components are attached to scene objects. Behaviours add the enabled flag, the engine moments
// (awake, enable, start, frame hooks, disable, destroy, contacts) and routines and delayed calls.

#include "platform/core/MemberName.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

#include <cstddef>

#include <string_view>
#include <vector>

namespace furrow {

class GameObject;
class Transform;
class Engine;
class Collider;
struct Collision;

/// Inside a class body: names the class and its base for its declaration (see Declare.h).
/// Leaves the access at public.
#define FURROW_CLASS(ClassName, BaseClass)                                                                   \
public:                                                                                                      \
    using Super = BaseClass;                                                                                 \
    static constexpr std::string_view className = #ClassName;                                                \
    [[nodiscard]] const ::furrow::ClassDecl& decl() const noexcept override;

/// Whether a message must find a receiver.
enum class SendOptions { RequireReceiver, DontRequireReceiver };

class Component : public Object {
public:
    using Super = void;
    static constexpr std::string_view className = "Component";
    [[nodiscard]] const ClassDecl& decl() const noexcept override;

    [[nodiscard]] GameObject& gameObject() const noexcept { return *gameObject_; }
    [[nodiscard]] Transform& transform() const noexcept;
    [[nodiscard]] Engine& engine() const noexcept;
    [[nodiscard]] bool isDestroyed() const noexcept { return destroyed_; }
    /// This component as a Behaviour (every kind but the transform is one), without a dynamic_cast.
    [[nodiscard]] Behaviour* asBehaviour() noexcept;
    /// decl() as kept when the component was added, without a virtual call.
    [[nodiscard]] const ClassDecl& declaration() const noexcept { return decl_ ? *decl_ : decl(); }

    [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept;
    template <class T>
    [[nodiscard]] T* GetComponent() const noexcept;

    /// Calls `method` on every component of this object that has it.
    bool SendMessage(MethodName method, MessageArg arg = {},
                     SendOptions options = SendOptions::RequireReceiver) const;
    /// As SendMessage, on this object and then on each ancestor.
    bool SendMessageUpwards(MethodName method, MessageArg arg = {},
                            SendOptions options = SendOptions::RequireReceiver) const;

    /// What a reference field the component needs holds. When it is unset (or what it named is
    /// gone), one error line names the class, this object's path and the field
    /// ("Blinker on 'Level/Lamp': lamp is not set") and the result is null:
    ///   GameObject* lamp = required<&Blinker::lamp>();
    ///   if (lamp == nullptr) return;
    template <auto Member>
    [[nodiscard]] auto* required() const;
    /// As required(), for the element `index` of a list of references ("level[2] is not set").
    template <auto Member>
    [[nodiscard]] auto* required(std::size_t index) const;

private:
    void logUnsetReference(std::string_view field) const;
    void logUnsetReference(std::string_view field, std::size_t index) const;

    friend class GameObject;
    friend class Engine;
    friend class Behaviour;
    GameObject* gameObject_ = nullptr;
    const ClassDecl* decl_ = nullptr;
    bool destroyed_ = false;
    bool behaviour_ = false;
};

class Behaviour : public Component {
    FURROW_CLASS(Behaviour, Component)
    using SceneAbstract = Behaviour; // every component is one of its kinds
    static void declare(ClassBuilder<Behaviour>& c);

    Behaviour() noexcept { behaviour_ = true; }
    /// A routine it started in its OnDisable while being destroyed outlives it, owned by no one.
    ~Behaviour() override;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    [[nodiscard]] bool enabled() const noexcept { return enabled_; }
    /// Enabling calls OnEnable (and queues Start once); disabling calls OnDisable.
    void setEnabled(bool enabled);
    /// Enabled, on an active object, and not destroyed: the component gets frame calls.
    [[nodiscard]] bool isActiveAndEnabled() const noexcept { return live_; }

    // Engine moments. Only classes that override a frame hook are put on that hook's list.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnParticleCollision(GameObject* /*other*/) {}

    // Timed routines, stopped when the object is deactivated or destroyed.
    RoutineId StartCoroutine(Routine routine);
    /// Starts the routine method called `method` (declared as a by-name method of this class).
    RoutineId StartCoroutine(std::string_view method, MessageArg arg = {});
    void StopCoroutine(RoutineId routine);
    void StopAllCoroutines();

    // Delayed calls of this component's own by-name methods; they survive deactivation. Each call
    // has its own id (null when the method is not found): CancelInvoke(id) cancels that call alone,
    // CancelInvoke(method) every pending call of the method.
    InvokeId Invoke(std::string_view method, float delaySeconds);
    InvokeId InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
    void CancelInvoke(std::string_view method);
    void CancelInvoke(InvokeId call);
    void CancelInvoke();
    [[nodiscard]] bool IsInvoking(std::string_view method) const;
    [[nodiscard]] bool IsInvoking(InvokeId call) const;
    [[nodiscard]] bool IsInvoking() const;

private:
    friend class Engine;
    friend class GameObject;
    friend class Scheduler;
    void refreshLive() noexcept;

    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    // The first and last of this component's running routines (see detail::RoutineState).
    detail::RoutineState* firstRoutine_ = nullptr;
    detail::RoutineState* lastRoutine_ = nullptr;
    // Set when the scheduler takes a delayed call of this component, cleared when all of them are
    // cancelled, so destroying thousands of objects does not scan the scheduler for each.
    bool mayHaveCalls_ = false;
};

inline Behaviour* Component::asBehaviour() noexcept {
    return behaviour_ ? static_cast<Behaviour*>(this) : nullptr;
}

namespace detail {
template <class F>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
    using Class = C;
};
} // namespace detail

template <auto Member>
auto* Component::required() const {
    using Owner = typename detail::MemberOf<decltype(Member)>::Class;
    auto* held = (static_cast<const Owner*>(this)->*Member).get();
    if (held == nullptr) {
        logUnsetReference(memberName<Member>());
    }
    return held;
}

template <auto Member>
auto* Component::required(std::size_t index) const {
    using Owner = typename detail::MemberOf<decltype(Member)>::Class;
    const auto& list = static_cast<const Owner*>(this)->*Member;
    auto* held = index < list.size() ? list[index].get() : nullptr;
    if (held == nullptr) {
        logUnsetReference(memberName<Member>(), index);
    }
    return held;
}

} // namespace furrow
