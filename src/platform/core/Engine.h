#pragma once
// The engine: owns the scene objects, the clock, the scheduler, the log and the services, and runs
// frames in a fixed order:
//   0 input  1 pending Start  2 fixed steps (FixedUpdate, physics, contacts)  3 UI events
//   4 Update  5 delayed calls, then routines  6 tweens  7 LateUpdate  8 removals, scene load

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Service.h"

#include <fmt/format.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace furrow {

namespace detail {
struct SceneBuilding;
} // namespace detail

/// Thrown by a frame asked for once the run has ended: the simulated time reached the engine's
/// time limit, or something the run cannot go on without failed (see Engine::stopRun).
class RunStopped : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct EngineSettings {
    int framesPerSecond = 60;
    std::uint32_t seed = 12345;
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine that runs now (the one most recently created and not yet destroyed); null when
    /// there is none.
    [[nodiscard]] static Engine* current() noexcept;
    /// The engine that runs now, for the static facades (Input, AudioListener, the ad SDKs...);
    /// throws std::logic_error naming the problem when there is none, as using them then is a
    /// programming error that must not read through a null pointer.
    [[nodiscard]] static Engine& running();

    [[nodiscard]] Clock& clock() noexcept { return clock_; }
    [[nodiscard]] Logger& logger() noexcept { return logger_; }
    [[nodiscard]] Scheduler& scheduler() noexcept { return scheduler_; }
    [[nodiscard]] Random& random() noexcept { return random_; }

    /// The service of type S, created on first use; services take part in the frame in the order
    /// they were created.
    template <class S>
    S& service() {
        if (S* existing = findService<S>()) {
            return *existing;
        }
        auto created = std::make_unique<S>(*this);
        S& ref = *created;
        services_.push_back({std::type_index(typeid(S)), std::move(created)});
        return ref;
    }
    template <class S>
    [[nodiscard]] S* findService() const noexcept {
        for (const auto& entry : services_) {
            if (entry.type == std::type_index(typeid(S))) {
                return static_cast<S*>(entry.service.get());
            }
        }
        return nullptr;
    }

    // Scene objects
    /// A new active object (under `parent` when given).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    /// A new template object: never active, found by no lookup, copied by Instantiate.
    GameObject* CreateTemplate(std::string name, Transform* parent = nullptr);
    /// Destroys an object (with its subtree) or a component at the end of this frame, or of the
    /// first frame at whose start `delaySeconds` of scaled time have passed. Until then it is found,
    /// reached and called as before, so a later step of the same action can still act on it; at
    /// removal OnDisable (if enabled) and OnDestroy run and its contacts report their exits. Asked
    /// between frames (a test, a tool, a scenario step), when the last frame has already ended, it
    /// takes effect at once and the object is removed at the end of the next frame.
    void Destroy(Object* target, float delaySeconds = 0);
    void DontDestroyOnLoad(GameObject& object);

    /// The first active object with this name, or with this path of names ("Level/Tractor").
    [[nodiscard]] GameObject* Find(std::string_view nameOrPath) const;
    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    [[nodiscard]] T* FindObjectOfType() const;
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType() const;
    /// Any object, active or not, by path of names from a root.
    [[nodiscard]] GameObject* findByPath(std::string_view path) const;
    [[nodiscard]] std::vector<GameObject*> roots() const;
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& objects() const noexcept {
        return objects_;
    }
    /// Grows whenever a component is added or destroyed or an object changes parent: a component
    /// that keeps what it found up its hierarchy (a car its body) looks again only after a change.
    [[nodiscard]] std::uint64_t hierarchyVersion() const noexcept { return hierarchyVersion_; }

    // Frames
    /// Runs one frame; throws RunStopped, before the frame begins, when the unscaled time has
    /// reached the time limit or the run was stopped.
    void runFrame();
    void runFrames(int count);
    /// Runs whole frames until at least `seconds` of unscaled time have passed.
    void runSeconds(double seconds);
    /// The unscaled simulated time no run goes past (none when not set), so that a script or a game
    /// that never ends cannot run for ever.
    void setTimeLimit(double seconds) noexcept { timeLimit_ = secondsToTicks(seconds); }
    /// Ends the run for `reason`: the next frame asked for throws RunStopped with it (once).
    void stopRun(std::string reason) { stopReason_ = std::move(reason); }

    // Log lines, formatted with fmt.
    template <class... Args>
    void log(fmt::format_string<Args...> format, Args&&... args) {
        logger_.write(LogLevel::Log, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    void warning(fmt::format_string<Args...> format, Args&&... args) {
        logger_.write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    void error(fmt::format_string<Args...> format, Args&&... args) {
        logger_.write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    void trace(std::string_view kind, std::string_view text) { logger_.trace(kind, text); }

private:
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;
    friend struct detail::SceneBuilding;

    /// See detail::SceneBuilding.
    class ActivationBatch {
    public:
        explicit ActivationBatch(Engine& engine);
        ~ActivationBatch();
        ActivationBatch(const ActivationBatch&) = delete;
        ActivationBatch& operator=(const ActivationBatch&) = delete;

    private:
        Engine& engine_;
    };

    void destroySceneObjects();
    void refreshActivation(GameObject& object);
    void componentAdded(GameObject& object, Component& component);
    void behaviourEnabledChanged(Behaviour& behaviour);

    struct ServiceEntry {
        std::type_index type;
        std::unique_ptr<Service> service;
    };
    struct DelayedDestroy {
        ObjectId target;
        Ticks due = 0;
    };

    GameObject* createObject(std::string name, Transform* parent, bool isTemplate);
    void activate(Behaviour& behaviour);
    void deactivate(Behaviour& behaviour);
    /// Calls OnDisable if OnEnable was the last of the pair to run.
    void disable(Behaviour& behaviour);
    /// Runs one engine moment of a component; a throw is logged and the frame goes on.
    void callHook(Behaviour& behaviour, void (Behaviour::*hook)(), std::string_view hookName);
    void setActiveInHierarchy(GameObject& object, bool active);
    void destroyObject(GameObject& object);
    void destroyComponent(Component& component);
    void runServicePhase(void (Service::*phase)());
    void runStarts();
    void runFixedSteps();
    void runDelayedDestroys();
    template <void (Behaviour::*Hook)()>
    void dispatch(std::vector<Behaviour*>& list, std::string_view hookName);
    /// Applies the destructions asked for this frame (also those their OnDestroy asks for).
    void applyPendingDestroys();
    void removeDestroyed();

    Clock clock_;
    Logger logger_;
    Random random_;
    Scheduler scheduler_;
    std::vector<ServiceEntry> services_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> startQueue_;
    std::vector<Behaviour*> updateList_;
    std::vector<Behaviour*> fixedUpdateList_;
    std::vector<Behaviour*> lateUpdateList_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<ObjectId> pendingDestroys_; // destroyed this frame, removed at its end
    std::vector<GameObject*> batchRoots_;
    int batchDepth_ = 0;
    bool inFrame_ = false;
    Ticks timeLimit_ = std::numeric_limits<Ticks>::max();
    std::string stopReason_; // empty while the run goes on
    bool anyDestroyed_ = false;
    std::uint64_t hierarchyVersion_ = 0;
    Engine* previous_ = nullptr;
};

template <class T>
T* Engine::FindObjectOfType() const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy()) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
        if (object->activeInHierarchy()) {
            for (T* component : object->GetComponents<T>()) {
                found.push_back(component);
            }
        }
    }
    return found;
}

} // namespace furrow
