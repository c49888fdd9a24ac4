/*
 * Owns the scene's objects and drives them through their lives: creating and finding them, waking
 * and disabling their components, running frames and removing what was destroyed. A frame runs
 * starts, fixed steps, Update, due destroys, the scheduler, LateUpdate and then removal, with
 * service phases in between. Activation flows down the hierarchy from refreshActivation through
 * setActiveInHierarchy to activate and deactivate, which call the component hooks. Destruction has
 * two stages: destroyObject and destroyComponent run the hooks and set flags, and removeDestroyed
 * later frees the memory, so raw pointers in the lists and in running loops stay valid in between.
 */
#include "platform/core/Engine.h"

#include "platform/core/Declare.h"
#include "platform/core/Guarded.h"
#include "platform/core/Prefetch.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace furrow {

namespace {
// Each engine saves the previous value and puts it back when destroyed, so nested engines must end
// in the reverse order of their creation.
Engine* currentEngine = nullptr;
} // namespace

Engine::Engine(EngineSettings settings)
    // Every line carries the time of the frame that wrote it, a fixed step's lines too (the fixed
    // clock runs behind or ahead of the frame's by up to a step), so a trace reads in time order.
    : logger_([this] { return clock_.frameStartTicks(); })
    , random_(settings.seed)
    , scheduler_(clock_, logger_)
    , previous_(currentEngine) {
    clock_.setFramesPerSecond(settings.framesPerSecond);
    currentEngine = this;
}

Engine::~Engine() {
    // Components get their OnDisable and OnDestroy while the services they talk to still exist.
    for (GameObject* root : roots()) {
        destroyObject(*root);
    }
    // roots() leaves templates out, so this pass reaches them; destroyObject returns at once for
    // objects the first loop already handled.
    for (const auto& object : objects_) {
        destroyObject(*object);
    }
    startQueue_.clear();
    updateList_.clear();
    fixedUpdateList_.clear();
    lateUpdateList_.clear();
    objects_.clear();
    // Popping from the back fixes the order, last service first, which clearing a vector does not
    // promise. The objects are already freed by now, so component destructors still found the
    // services.
    while (!services_.empty()) {
        services_.pop_back();
    }
    currentEngine = previous_;
}

Engine* Engine::current() noexcept {
    return currentEngine;
}

Engine& Engine::running() {
    if (currentEngine == nullptr) {
        throw std::logic_error("the engine API was used while no engine exists");
    }
    return *currentEngine;
}

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    return createObject(std::move(name), parent, false);
}

GameObject* Engine::CreateTemplate(std::string name, Transform* parent) {
    return createObject(std::move(name), parent, true);
}

// The template flag and the parent are set before refreshActivation, because both decide whether
// the object becomes active. The object also joins objects_ first, so it can already be found when
// its activation is settled.
GameObject* Engine::createObject(std::string name, Transform* parent, bool isTemplate) {
    auto created = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* object = created.get();
    object->isTemplate_ = isTemplate;
    if (parent != nullptr) {
        parent->gameObject().attachChild(object);
    }
    objects_.push_back(std::move(created));
    refreshActivation(*object);
    return object;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (object.parent() != nullptr) {
        warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    object.keepAlive_ = true;
}

void Engine::destroySceneObjects() {
    // roots() returns a copy, so an OnDisable or OnDestroy that creates objects does not disturb
    // this loop.
    for (GameObject* root : roots()) {
        if (!root->survivesSceneLoad()) {
            destroyObject(*root);
        }
    }
    // Templates are missing from roots(), so the unparented ones are destroyed here unless
    // DontDestroyOnLoad marked them.
    for (const auto& object : objects_) {
        if (object->isTemplate_ && object->parent_ == nullptr && !object->keepAlive_) {
            destroyObject(*object);
        }
    }
}

// A name containing a slash is searched as a path, any other as a plain name with the first match
// in objects_ order. An inactive object found by path gives null, and the search does not go on to
// a later active one.
GameObject* Engine::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* found = findByPath(nameOrPath);
        return found && found->activeInHierarchy() ? found : nullptr;
    }
    for (const auto& object : objects_) {
        if (object->activeInHierarchy_ && !object->destroyed_ && object->name() == nameOrPath) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy_ && !object->destroyed_ && object->tag_ == tag) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_) {
        if (object->activeInHierarchy_ && !object->destroyed_ && object->tag_ == tag) {
            found.push_back(object.get());
        }
    }
    return found;
}

// Also returns inactive objects; Find filters them out. A leading slash is dropped, so
// "/Level/Lamp" and "Level/Lamp" mean the same. Several roots may share a name, so a root without
// the rest of the path does not end the search.
GameObject* Engine::findByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    const auto [rootName, rest] = splitPath(path);
    for (const auto& object : objects_) {
        if (object->parent_ == nullptr && !object->destroyed_ && !object->isTemplate_ &&
            object->name() == rootName) {
            if (Transform* found = object->transform().Find(rest)) {
                return &found->gameObject();
            }
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> result;
    for (const auto& object : objects_) {
        if (object->parent_ == nullptr && !object->destroyed_ && !object->isTemplate_) {
            result.push_back(object.get());
        }
    }
    return result;
}

Engine::ActivationBatch::ActivationBatch(Engine& engine)
    : engine_(engine) {
    ++engine_.batchDepth_;
}

Engine::ActivationBatch::~ActivationBatch() {
    // Batches nest, and only the outermost one applies the postponed changes.
    if (--engine_.batchDepth_ > 0) {
        return;
    }
    // The list is taken out first, so hooks called below may open a batch of their own and fill a
    // fresh one. An object listed twice is harmless: activate skips components that already had
    // their Awake and OnEnable.
    const std::vector<GameObject*> pending = std::move(engine_.batchRoots_);
    engine_.batchRoots_.clear();
    for (GameObject* object : pending) {
        engine_.refreshActivation(*object);
    }
}

// An object is active in the hierarchy when its own flag is set, its parent is active, and it is
// neither a template nor destroyed. The result is applied even when it equals the current state,
// because components added during a batch still wait for their Awake.
void Engine::refreshActivation(GameObject& object) {
    if (batchDepth_ > 0) {
        batchRoots_.push_back(&object);
        return;
    }
    const GameObject* parent = object.parent_;
    const bool wanted = object.activeSelf_ && !object.isTemplate_ && !object.destroyed_ &&
                        (parent == nullptr || parent->activeInHierarchy_);
    setActiveInHierarchy(object, wanted);
}

void Engine::setActiveInHierarchy(GameObject& object, bool active) {
    object.activeInHierarchy_ = active;
    // Indexing: an Awake or OnEnable may add components or deactivate the object again.
    for (std::size_t i = 0; i < object.components_.size() && object.activeInHierarchy_ == active; ++i) {
        Behaviour* behaviour = object.components_[i]->asBehaviour();
        if (behaviour == nullptr || behaviour->isDestroyed()) {
            continue;
        }
        if (active) {
            activate(*behaviour);
        } else {
            deactivate(*behaviour);
        }
    }
    if (object.activeInHierarchy_ != active) {
        return; // a component changed the object's state; that change has already been applied
    }
    // Copied because hooks may add, move or detach children; a child that has left this parent
    // meanwhile is skipped below.
    const std::vector<GameObject*> children = object.children_;
    for (GameObject* child : children) {
        if (child->parent_ != &object) {
            continue;
        }
        const bool wanted = active && child->activeSelf_ && !child->destroyed_ && !child->isTemplate_;
        // Skips only a child that is inactive and stays so. A child that is already active is
        // visited again, since it or its descendants may hold components not yet woken.
        if (child->activeInHierarchy_ != wanted || wanted) {
            setActiveInHierarchy(*child, wanted);
        }
    }
}

// Awake runs once, even for a disabled component. It may disable or destroy the component or
// deactivate its object, hence the check after it. The flags are set before each hook, so a hook
// that leads back here does not run twice.
void Engine::activate(Behaviour& behaviour) {
    GameObject& object = behaviour.gameObject();
    if (!behaviour.awoken_) {
        behaviour.awoken_ = true;
        callHook(behaviour, &Behaviour::Awake, "Awake");
    }
    if (!behaviour.enabled_ || behaviour.enableCalled_ || !object.activeInHierarchy_ ||
        behaviour.isDestroyed()) {
        return;
    }
    behaviour.enableCalled_ = true;
    behaviour.refreshLive();
    // Queued before OnEnable runs; if OnEnable disables the component again, runStarts skips the
    // entry.
    if (!behaviour.started_ && !behaviour.startQueued_) {
        behaviour.startQueued_ = true;
        startQueue_.push_back(&behaviour);
    }
    callHook(behaviour, &Behaviour::OnEnable, "OnEnable");
}

// Routines stop before OnDisable runs, so one started inside OnDisable is not stopped here. Merely
// disabling a component goes to disable instead and leaves its routines running.
void Engine::deactivate(Behaviour& behaviour) {
    scheduler_.stopAll(behaviour);
    disable(behaviour);
}

// Pairs each OnDisable with an earlier OnEnable: a component that was not enabled gets no call,
// and clearing the flag first keeps a nested call from repeating it.
void Engine::disable(Behaviour& behaviour) {
    if (!behaviour.enableCalled_) {
        return;
    }
    behaviour.enableCalled_ = false;
    behaviour.refreshLive();
    callHook(behaviour, &Behaviour::OnDisable, "OnDisable");
}

void Engine::callHook(Behaviour& behaviour, void (Behaviour::*hook)(), std::string_view hookName) {
    guardedCall(logger_, hookName, [&] { (behaviour.*hook)(); });
}

void Engine::componentAdded(GameObject& object, Component& component) {
    ++hierarchyVersion_;
    // Inside a batch the whole object is queued, and its new components wake together when the
    // batch ends.
    if (batchDepth_ > 0) {
        batchRoots_.push_back(&object);
        return;
    }
    Behaviour* behaviour = component.asBehaviour();
    if (behaviour != nullptr && object.activeInHierarchy_) {
        activate(*behaviour);
    }
}

void Engine::behaviourEnabledChanged(Behaviour& behaviour) {
    if (behaviour.isDestroyed() || !behaviour.gameObject().activeInHierarchy_ || batchDepth_ > 0) {
        return;
    }
    if (behaviour.enabled_) {
        activate(behaviour);
    } else {
        disable(behaviour);
    }
}

// In a frame the target is only noted and is destroyed in removeDestroyed, so it lives through the
// rest of the phase; outside a frame it is destroyed at once. Targets are kept by id, not by
// pointer, because they may be gone when their turn comes. A delayed Transform is refused only
// when it falls due.
void Engine::Destroy(Object* target, float delaySeconds) {
    if (target == nullptr) {
        return;
    }
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({target->id(), clock_.frameStartTicks() + secondsToTicks(delaySeconds)});
        return;
    }
    if (auto* component = dynamic_cast<Component*>(target);
        component != nullptr && dynamic_cast<Transform*>(component) != nullptr) {
        error("Can't destroy Transform component of '{}'. Destroy the GameObject instead.",
              component->gameObject().name());
        return;
    }
    pendingDestroys_.push_back(target->id());
    if (!inFrame_) {
        applyPendingDestroys();
    }
}

void Engine::applyPendingDestroys() {
    // Hooks may request further destroys, so each round takes the list and the loop goes on until
    // none are left. A null target, or one that is neither object nor component, is passed over.
    while (!pendingDestroys_.empty()) {
        const std::vector<ObjectId> due = std::exchange(pendingDestroys_, {});
        for (const ObjectId id : due) {
            Object* target = Object::resolve(id);
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                destroyObject(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                destroyComponent(*component);
            }
        }
    }
}

void Engine::destroyObject(GameObject& object) {
    if (object.destroyed_) {
        return;
    }
    // Deactivating first gives the whole active subtree its OnDisable before any OnDestroy.
    // Clearing activeSelf_ keeps a refresh made by a hook from activating the object again.
    if (object.activeInHierarchy_) {
        object.activeSelf_ = false;
        setActiveInHierarchy(object, false);
    }
    object.destroyed_ = true;
    anyDestroyed_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        destroyComponent(*object.components_[i]);
    }
    const std::vector<GameObject*> children = object.children_;
    for (GameObject* child : children) {
        destroyObject(*child);
    }
}

void Engine::destroyComponent(Component& component) {
    if (component.destroyed_) {
        return;
    }
    anyDestroyed_ = true;
    ++hierarchyVersion_;
    Behaviour* behaviour = component.asBehaviour();
    // A component that is not a Behaviour has no hooks or scheduled work, so the flag is enough.
    if (behaviour == nullptr) {
        component.destroyed_ = true;
        return;
    }
    deactivate(*behaviour);
    // Runs after OnDisable, so delayed calls made there are cancelled too.
    scheduler_.cancelAll(*behaviour);
    component.destroyed_ = true;
    behaviour->refreshLive();
    // OnDestroy answers Awake: a component on an object that was never active gets neither.
    if (behaviour->awoken_) {
        callHook(*behaviour, &Behaviour::OnDestroy, "OnDestroy");
    }
}

void Engine::runFrame() {
    // A stop request takes effect at the start of the next frame. Taking the reason out clears it,
    // so a caller that catches the exception can run on.
    if (!stopReason_.empty()) {
        throw RunStopped(std::exchange(stopReason_, std::string()));
    }
    if (clock_.unscaledTicks() >= timeLimit_) {
        throw RunStopped(
            fmt::format("the run reached its limit of {:g} simulated seconds", ticksToSeconds(timeLimit_)));
    }
    inFrame_ = true;
    clock_.beginFrame();
    runServicePhase(&Service::beginFrame);
    runStarts();
    runFixedSteps();
    runServicePhase(&Service::beforeUpdate);
    dispatch<&Behaviour::Update>(updateList_, "Update");
    // Targets are only noted here, so they still get this frame's LateUpdate before removal.
    runDelayedDestroys();
    scheduler_.runDue();
    runServicePhase(&Service::afterRoutines);
    dispatch<&Behaviour::LateUpdate>(lateUpdateList_, "LateUpdate");
    removeDestroyed();
    runServicePhase(&Service::endFrame);
    // Repeated for whatever the services destroyed in endFrame.
    removeDestroyed();
    inFrame_ = false;
    clock_.endFrame();
}

void Engine::runServicePhase(void (Service::*phase)()) {
    // Indexing: a phase may create a service, which then joins the phases that follow.
    for (std::size_t i = 0; i < services_.size(); ++i) {
        (services_[i].service.get()->*phase)();
    }
}

void Engine::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        runFrame();
    }
}

void Engine::runSeconds(double seconds) {
    const Ticks wanted = secondsToTicks(seconds);
    // Rounds up to whole frames: with frames of 10 ticks, 105 ticks give (105 + 9) / 10 = 11
    // frames, and 100 give 10.
    const Ticks frames = (wanted + clock_.frameTicks() - 1) / clock_.frameTicks();
    for (Ticks i = 0; i < frames; ++i) {
        runFrame();
    }
}

void Engine::runStarts() {
    // A Start may enable further components; they start in this same phase.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* behaviour = startQueue_[i];
        behaviour->startQueued_ = false;
        if (behaviour->started_ || !behaviour->isActiveAndEnabled()) {
            continue; // queued again when it is next enabled
        }
        // A component joins the frame lists once and stays there until it is destroyed; while
        // disabled, dispatch passes over it. Starts come before the fixed steps and Update, so its
        // first Update follows in the same frame.
        behaviour->started_ = true;
        const std::uint32_t hooks = behaviour->decl().hooks;
        if (hooks & kHookUpdate) {
            updateList_.push_back(behaviour);
        }
        if (hooks & kHookFixedUpdate) {
            fixedUpdateList_.push_back(behaviour);
        }
        if (hooks & kHookLateUpdate) {
            lateUpdateList_.push_back(behaviour);
        }
        callHook(*behaviour, &Behaviour::Start, "Start");
    }
    startQueue_.clear();
}

void Engine::runFixedSteps() {
    while (clock_.beginFixedStep()) {
        dispatch<&Behaviour::FixedUpdate>(fixedUpdateList_, "FixedUpdate");
        runServicePhase(&Service::fixedStep);
        clock_.endFixedStep();
    }
}

void Engine::runDelayedDestroys() {
    if (delayedDestroys_.empty()) {
        return;
    }
    const Ticks now = clock_.frameStartTicks();
    std::vector<DelayedDestroy> due;
    // The predicate runs once per entry, so it can collect the due ones as it removes them. An
    // entry due exactly now is included.
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& entry) {
        if (entry.due > now) {
            return false;
        }
        due.push_back(entry);
        return true;
    });
    for (const DelayedDestroy& entry : due) {
        Destroy(Object::resolve(entry.target));
    }
}

template <void (Behaviour::*Hook)()>
void Engine::dispatch(std::vector<Behaviour*>& list, std::string_view hookName) {
    // Components started during this phase join from the next frame on.
    const std::size_t count = list.size();
    // The list may grow but does not shrink during a phase, since entries are erased only in
    // removeDestroyed; indexing survives a reallocation.
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) {
            prefetch(list[i + kPrefetchAhead]);
        }
        Behaviour* behaviour = list[i];
        // Read just before the call, so a component disabled by an earlier one in the same phase
        // is skipped.
        if (!behaviour->live_) {
            continue;
        }
        guardedCall(logger_, hookName, [&] { (behaviour->*Hook)(); });
    }
}

void Engine::removeDestroyed() {
    applyPendingDestroys();
    if (!anyDestroyed_) {
        return;
    }
    // Services make their last calls that need the objects (contact exits) while they still exist.
    runServicePhase(&Service::beforeRemoval);
    anyDestroyed_ = false;
    const auto gone = [](const Behaviour* behaviour) { return behaviour->isDestroyed(); };
    // These lists hold raw pointers and the test reads the component, so they are purged before
    // anything is freed below.
    std::erase_if(startQueue_, gone);
    std::erase_if(updateList_, gone);
    std::erase_if(fixedUpdateList_, gone);
    std::erase_if(lateUpdateList_, gone);
    for (const auto& object : objects_) {
        if (!object->destroyed_) {
            std::erase_if(object->components_,
                          [](const auto& component) { return component->isDestroyed(); });
        } else if (object->parent_ != nullptr && !object->parent_->destroyed_) {
            object->parent_->detachChild(object.get());
        }
    }
    std::erase_if(objects_, [](const auto& object) { return object->destroyed_; });
}

} // namespace furrow
