/*
 * Checks that a service's beforeRemoval hook runs after an object is marked destroyed and before
 * it is removed: Watcher counts the calls that find its object in that state, and one frame must
 * give exactly one.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

/// Watches one object and notes, in beforeRemoval, whether it is destroyed but still there.
class Watcher final : public Service {
public:
    explicit Watcher(Engine& engine)
        : Service(engine) {}
    // An id can still be resolved after the removal, where a pointer would dangle.
    ObjectId watched;
    int sawDestroyedButPresent = 0;
    void beforeRemoval() override {
        if (auto* object = dynamic_cast<GameObject*>(Object::resolve(watched));
            object && object->isDestroyed()) {
            ++sawDestroyedButPresent;
        }
    }
};

TEST(ServicePhases, BeforeRemovalSeesDestroyedObjectsStillPresent) {
    Engine engine;
    auto& watcher = engine.service<Watcher>();
    GameObject* doomed = engine.CreateGameObject("Doomed");
    watcher.watched = doomed->id();
    engine.Destroy(doomed);
    engine.runFrame();
    EXPECT_EQ(watcher.sawDestroyedButPresent, 1);
    EXPECT_EQ(Object::resolve(watcher.watched), nullptr);
}

} // namespace
} // namespace furrow
