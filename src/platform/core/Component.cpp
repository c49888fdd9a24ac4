/*
 * Carries out the calls that components and behaviours share, mostly by passing them on: tags and
 * messages go to the game object, coroutines and delayed calls to the engine's scheduler. Methods
 * given by name for starting are first looked up in the class declaration, so an unknown name is
 * reported before anything is scheduled. A behaviour also heads a linked list of its routine
 * states, which its destructor detaches. The helpers at the end find the game object, transform,
 * component or behaviour behind a plain Object pointer.
 */
#include "platform/core/Component.h"

#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/core/detail/Renamed.h"

namespace furrow {

FURROW_REGISTER(Component)
FURROW_REGISTER(Behaviour)

void Behaviour::declare(ClassBuilder<Behaviour>& c) {
    detail::Renamed::field<&Behaviour::enabled_>(c, "enabled");
}

// The game object pointer is used unchecked here and in the calls below, so the component must be
// attached to an object before any of them runs.
Transform& Component::transform() const noexcept {
    return gameObject_->transform();
}

Engine& Component::engine() const noexcept {
    return gameObject_->engine();
}

bool Component::CompareTag(std::string_view tag) const noexcept {
    return gameObject_->CompareTag(tag);
}

bool Component::SendMessage(MethodName method, MessageArg arg, SendOptions options) const {
    return gameObject_->SendMessage(method, arg, options);
}

bool Component::SendMessageUpwards(MethodName method, MessageArg arg, SendOptions options) const {
    return gameObject_->SendMessageUpwards(method, arg, options);
}

void Component::logUnsetReference(std::string_view field) const {
    engine().error("{} on '{}': {} is not set", declaration().name, gameObject_->path(), field);
}

void Component::logUnsetReference(std::string_view field, std::size_t index) const {
    engine().error("{} on '{}': {}[{}] is not set", declaration().name, gameObject_->path(), field, index);
}

// The routine states are not freed here, only cut loose: with a null owner, a state that outlives
// the behaviour no longer points to it. The next link is read before it is cleared, or the walk
// would end after the first state.
Behaviour::~Behaviour() {
    for (detail::RoutineState* routine = firstRoutine_; routine != nullptr;) {
        detail::RoutineState* next = routine->nextOfOwner;
        routine->owner = nullptr;
        routine->previousOfOwner = nullptr;
        routine->nextOfOwner = nullptr;
        routine = next;
    }
}

void Behaviour::setEnabled(bool enabled) {
    // Setting the same value again returns early, so the engine hears only of real changes. The
    // field is written before that call, so the engine finds the new value.
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    engine().behaviourEnabledChanged(*this);
}

void Behaviour::refreshLive() noexcept {
    // This stores a combined answer, so it has to be refreshed whenever either of its two inputs
    // changes.
    live_ = enableCalled_ && !isDestroyed();
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
    // Only the object's active state and destruction matter here: a disabled behaviour on an
    // active object passes this check. A refused start returns a null id.
    if (!gameObject().activeInHierarchy() || isDestroyed()) {
        engine().warning("Coroutine couldn't be started because the game object '{}' is inactive!",
                         gameObject().name());
        return {};
    }
    return engine().scheduler().start(*this, std::move(routine));
}

RoutineId Behaviour::StartCoroutine(std::string_view method, MessageArg arg) {
    const MethodInfo* info = decl().findMethod(method);
    if (info == nullptr || !info->routine) {
        engine().error("Coroutine '{}' couldn't be started: {} has no such routine", method, decl().name);
        return {};
    }
    const RoutineId started = info->start(this, arg);
    // A null id on an active object is reported as an argument that does not fit. For an inactive
    // object this message would be misleading, and the overload taking a Routine has its own
    // warning for that case.
    if (started.isNull() && gameObject().activeInHierarchy()) {
        engine().error("Coroutine '{}' couldn't be started: {}.{} cannot take that argument", method,
                       decl().name, method);
    }
    return started;
}

void Behaviour::StopCoroutine(RoutineId routine) {
    engine().scheduler().stop(routine);
}

void Behaviour::StopAllCoroutines() {
    engine().scheduler().stopAll(*this);
}

InvokeId Behaviour::Invoke(std::string_view method, float delaySeconds) {
    // A repeat interval of 0 stands for a single call.
    return InvokeRepeating(method, delaySeconds, 0);
}

InvokeId Behaviour::InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    const MethodInfo* info = decl().findMethod(method);
    if (info == nullptr) {
        engine().error("Trying to Invoke method: {}.{} couldn't be called.", decl().name, method);
        return {};
    }
    return engine().scheduler().invoke(*this, *info, delaySeconds, repeatSeconds);
}

void Behaviour::CancelInvoke(InvokeId call) {
    engine().scheduler().cancel(*this, call);
}

bool Behaviour::IsInvoking(InvokeId call) const {
    return engine().scheduler().isPending(*this, call);
}

void Behaviour::CancelInvoke(std::string_view method) {
    // Cancelling goes by the hash of the name without looking up the method, so a name the class
    // does not have is not reported here, unlike in Invoke.
    engine().scheduler().cancel(*this, hashName(method));
}

void Behaviour::CancelInvoke() {
    engine().scheduler().cancelAll(*this);
}

bool Behaviour::IsInvoking(std::string_view method) const {
    return engine().scheduler().isPending(*this, hashName(method));
}

bool Behaviour::IsInvoking() const {
    return engine().scheduler().anyPending(*this);
}

namespace detail {

GameObject* objectAsGameObject(Object* object) noexcept {
    // A null pointer fails both casts and gives null, as does an object that is neither kind, such
    // as an AudioClip. The two helpers below rely on this and pass the null on.
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        return gameObject;
    }
    if (auto* component = dynamic_cast<Component*>(object)) {
        return &component->gameObject();
    }
    return nullptr;
}

Transform* objectAsTransform(Object* object) noexcept {
    GameObject* gameObject = objectAsGameObject(object);
    return gameObject ? &gameObject->transform() : nullptr;
}

Component* componentOn(Object* object, const ClassDecl& decl) noexcept {
    GameObject* gameObject = objectAsGameObject(object);
    return gameObject ? gameObject->GetComponent(decl) : nullptr;
}

RoutineId startRoutineOn(Object* self, Routine routine) {
    auto* behaviour = dynamic_cast<Behaviour*>(self);
    // An object that is not a Behaviour gets a null id, and the routine is dropped without a
    // message.
    return behaviour != nullptr ? behaviour->StartCoroutine(std::move(routine)) : RoutineId{};
}

} // namespace detail

} // namespace furrow
