#pragma once
// What building a scene does to objects that game code never does: the active flag set without an
// activation, components added from their declaration, wake-ups held back until a
// whole scene is built, and clearing the scene. The scene loader, Instantiate, the scene manager
// and the checker use it; game code cannot include it (the include check refuses detail/ headers).

#include "platform/core/Engine.h"

#include <memory>
#include <string>

namespace furrow::detail {

struct SceneBuilding {
    /// While held, new objects and components wait: Awake, OnEnable and Start are queued until the
    /// batch ends, then run in creation order (a loaded scene wakes only once it is complete).
    using ActivationBatch = Engine::ActivationBatch;

    /// Sets the active flag of an object being built without a trace entry: only changes during
    /// play are activations worth recording.
    static void initActive(GameObject& object, bool active) { object.initActive(active); }
    /// Adds a component created from its declaration.
    static Component* addComponent(GameObject& object, std::unique_ptr<Component> component) {
        return object.addComponent(std::move(component));
    }
    /// Destroys every object that does not survive scene loads (a scene being replaced).
    static void destroySceneObjects(Engine& engine) { engine.destroySceneObjects(); }
    /// Destroys an object of the scene being replaced at once (its OnDestroy runs before the new
    /// scene wakes); it is removed at the end of the frame.
    static void destroyNow(Engine& engine, GameObject& object) { engine.destroyObject(object); }
};

} // namespace furrow::detail
