#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

TEST(ObjectRemovals, CountsOnlyObjectsThatAreRemovedAtTheEndOfTheFrame) {
    Engine engine;
    GameObject* box = engine.CreateGameObject("box");
    const std::uint64_t before = Object::removals();
    engine.CreateGameObject("other");
    engine.Destroy(box);
    EXPECT_EQ(Object::removals(), before); // destroyed, still in memory until the frame ends
    engine.runFrame();
    EXPECT_EQ(Object::removals(), before + 2); // the object and its transform
}

} // namespace
} // namespace furrow
