/*
 * Checks how local and world poses of a small object tree depend on each other: composing poses,
 * reparenting, moving in own and world space, path lookup and the cached world pose. The fixture
 * holds a parent at the origin with one child, and most tests change the parent and read the
 * child. Because the world pose is cached, the later tests read it before a change as well as
 * after, since only a pose already read can be stale. Watchers rest on the same cache and are told
 * when a pose that had been read goes out of date.
 */
#include "support/Journal.h"

#include "support/VecAsserts.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

class Transforms : public ::testing::Test, public EngineFixture {
protected:
    GameObject* parent = engine.CreateGameObject("parent");
    // Built from the parent's transform, so it must stay declared after parent.
    GameObject* child = engine.CreateGameObject("child", &parent->transform());
};

TEST_F(Transforms, ChildWorldPoseComposesParentTranslationRotationAndScale) {
    Transform& p = parent->transform();
    p.setLocalPosition({10, 0, 0});
    p.setLocalEulerAngles({0, 90, 0});
    p.setLocalScale({2, 2, 2});
    child->transform().setLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), the 90
    // degree yaw turns it to (2, 0, 0), and the parent's position makes it (12, 0, 0).
    expectNear(child->transform().position(), {12, 0, 0});
    expectNear(child->transform().forward(), kRight);
    expectNear(child->transform().lossyScale(), {2, 2, 2});
}

TEST_F(Transforms, SettingWorldPositionAndRotationUnderARotatedParent) {
    parent->transform().setLocalEulerAngles({0, 90, 0});
    child->transform().setPosition({1, 2, 3});
    expectNear(child->transform().position(), {1, 2, 3});
    child->transform().setEulerAngles({0, 45, 0});
    expectNear(child->transform().eulerAngles(), {0, 45, 0});
    // The local yaw is 45 - 90 = -45 degrees, read back as 315.
    expectNear(child->transform().localEulerAngles(), {0, 315, 0});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    GameObject* other = engine.CreateGameObject("other");
    other->transform().setLocalPosition({0, 5, 0});
    child->transform().setLocalPosition({1, 0, 0});
    child->transform().SetParent(&other->transform(), true);
    expectNear(child->transform().position(), {1, 0, 0});
    // Keeping the world position (1, 0, 0) under a parent at (0, 5, 0) takes a local offset of (1,
    // -5, 0).
    expectNear(child->transform().localPosition(), {1, -5, 0});
    child->transform().SetParent(&parent->transform(), false);
    expectNear(child->transform().localPosition(), {1, -5, 0});
    // With false the local offset is kept instead, and under a parent at the origin it is also the
    // world position.
    expectNear(child->transform().position(), {1, -5, 0});
}

TEST_F(Transforms, ReparentingUnderOwnDescendantIsRefused) {
    parent->transform().SetParent(&child->transform());
    // A refused call leaves both links as they were; accepting it would close a loop that any walk
    // to the root would follow forever.
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(child->parent(), parent);
    EXPECT_TRUE(log.contains("Cannot make 'parent' a child of its own descendant 'child'"));
}

TEST_F(Transforms, ReparentingUnderAnInactiveObjectDeactivates) {
    GameObject* hidden = engine.CreateGameObject("hidden");
    hidden->SetActive(false);
    child->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(Transforms, TranslateAndRotateInSelfAndWorldSpace) {
    Transform& t = child->transform();
    t.setLocalEulerAngles({0, 90, 0});
    // Without a space argument the offset is in the object's own axes, so the yaw of 90 degrees
    // turns +Z into world +X.
    t.Translate({0, 0, 2});
    expectNear(t.position(), {2, 0, 0});
    t.Translate({0, 0, 2}, Space::World);
    expectNear(t.position(), {2, 0, 2});
    t.Rotate({0, 10, 0});
    expectNear(t.eulerAngles(), {0, 100, 0});
}

TEST_F(Transforms, PointAndDirectionConversionsRoundTrip) {
    parent->transform().setLocalPosition({3, 1, -2});
    parent->transform().setLocalEulerAngles({20, 30, 40});
    // Uneven scale together with a rotation about three axes makes the order of steps matter: an
    // inverse that undid them in the wrong order would not return the starting point.
    parent->transform().setLocalScale({1, 2, 3});
    const Vec3 world{5, -1, 7};
    expectNear(parent->transform().TransformPoint(parent->transform().InverseTransformPoint(world)), world);
    expectNear(parent->transform().TransformDirection(parent->transform().InverseTransformDirection(kUp)),
               kUp);
}

TEST_F(Transforms, LookAtPointsForwardAtTheTarget) {
    child->transform().LookAt({0, 0, -5});
    expectNear(child->transform().forward(), {0, 0, -1});
    child->transform().LookAt({3, 0, 0});
    expectNear(child->transform().forward(), kRight);
}

TEST_F(Transforms, FindByPathOfChildNames) {
    GameObject* leaf = engine.CreateGameObject("leaf", &child->transform());
    // The lookup has to find inactive objects too. Its path starts below the transform it is
    // called on, while path() starts with the root's name.
    leaf->SetActive(false);
    EXPECT_EQ(parent->transform().Find("child/leaf"), &leaf->transform());
    EXPECT_EQ(parent->transform().Find("child/none"), nullptr);
    EXPECT_EQ(leaf->path(), "parent/child/leaf");
    EXPECT_EQ(leaf->transform().root(), &parent->transform());
}

// The world pose is cached; these read it, change something above, and read again.
TEST_F(Transforms, AGrandchildFollowsEveryChangeAboveItAfterItsPoseWasRead) {
    GameObject* grandchild = engine.CreateGameObject("grandchild", &child->transform());
    grandchild->transform().setLocalPosition({0, 0, 1});
    expectNear(grandchild->transform().position(), {0, 0, 1});
    parent->transform().setLocalPosition({5, 0, 0});
    expectNear(grandchild->transform().position(), {5, 0, 1});
    child->transform().setLocalEulerAngles({0, 90, 0});
    // The child's yaw turns the local (0, 0, 1) into (1, 0, 0), added to the parent's (5, 0, 0).
    expectNear(grandchild->transform().position(), {6, 0, 0});
    parent->transform().setLocalScale({3, 3, 3});
    // The parent's scale stretches the offset but not its own position: 5 + 3 * 1 = 8.
    expectNear(grandchild->transform().position(), {8, 0, 0});
    expectNear(grandchild->transform().lossyScale(), {3, 3, 3});
    // Undone from the top: (11 - 5) / 3 = 2 along X, turned back by the yaw to 2 along Z, less the
    // local offset of 1.
    expectNear(grandchild->transform().InverseTransformPoint({11, 0, 0}), {0, 0, 1});
    GameObject* other = engine.CreateGameObject("other");
    other->transform().setLocalPosition({0, 7, 0});
    child->transform().SetParent(&other->transform(), false);
    expectNear(grandchild->transform().position(), {1, 7, 0});
}

TEST_F(Transforms, AFieldWrittenThroughTheDeclarationMovesTheObject) {
    // This read fills the child's cached pose, so the check at the end fails if the write below
    // leaves it standing.
    expectNear(child->transform().position(), {0, 0, 0});
    const FieldInfo* field = declOf<Transform>().findField("localPosition");
    ASSERT_NE(field, nullptr);
    *static_cast<Vec3*>(field->address(static_cast<Object*>(&parent->transform()))) = Vec3{0, 4, 0};
    expectNear(child->transform().position(), {0, 4, 0});
}

struct MoveCounter final : TransformWatcher {
    int moves = 0;
    void transformMoved(Transform&) noexcept override { ++moves; }
};

TEST_F(Transforms, AWatcherHearsAMoveAboveOnceUntilThePoseIsReadAgain) {
    // Handed over by reference and local to the test, so it must be unwatched before it goes out
    // of scope, while the fixture's transforms still exist.
    MoveCounter counter;
    child->transform().watch(counter);
    (void)child->transform().position();
    parent->transform().setLocalPosition({1, 0, 0});
    // The child's pose has not been read since the first move, so it is already out of date and
    // the second move is not reported.
    parent->transform().setLocalPosition({2, 0, 0});
    EXPECT_EQ(counter.moves, 1);
    expectNear(child->transform().position(), {2, 0, 0});
    parent->transform().Rotate(Vec3{0, 10, 0});
    EXPECT_EQ(counter.moves, 2);
    child->transform().unwatch();
    (void)child->transform().position();
    // The pose was read again just before, so a watcher still registered would have counted this
    // move.
    parent->transform().setLocalPosition({3, 0, 0});
    EXPECT_EQ(counter.moves, 2);
}

} // namespace
} // namespace furrow::testing
