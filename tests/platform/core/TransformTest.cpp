/*
 * Checks position, rotation and scale through a parent and child, along with reparenting, path
 * lookup and the active state inherited from a parent. Tests set local or world values and read
 * back the other kind, with numbers simple enough to work out by hand. Both objects start at the
 * origin, and a yaw of 90 degrees turns forward (+Z) to +X.
 */
#include "support/Journal.h"

#include "support/VecAsserts.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

class Transforms : public ::testing::Test, public EngineFixture {
protected:
    GameObject* parent = engine.CreateGameObject("parent");
    // Declared after parent because its initializer uses parent, and members are initialised in
    // declaration order.
    GameObject* child = engine.CreateGameObject("child", &parent->transform());
};

TEST_F(Transforms, ChildWorldPoseComposesParentTranslationRotationAndScale) {
    Transform& p = parent->transform();
    p.localPosition = {10, 0, 0};
    p.setLocalEulerAngles({0, 90, 0});
    p.localScale = {2, 2, 2};
    child->transform().localPosition = {0, 0, 1};
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by (10, 0, 0),
    // giving (12, 0, 0).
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
    // 45 - 90 = -45 degrees, which is read back as 315.
    expectNear(child->transform().localEulerAngles(), {0, 315, 0});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    GameObject* other = engine.CreateGameObject("other");
    other->transform().localPosition = {0, 5, 0};
    child->transform().localPosition = {1, 0, 0};
    // true keeps the world pose, so the local y becomes 0 - 5 = -5; false below keeps those local
    // numbers, and under a parent at the origin they are the world position too.
    child->transform().SetParent(&other->transform(), true);
    expectNear(child->transform().position(), {1, 0, 0});
    expectNear(child->transform().localPosition, {1, -5, 0});
    child->transform().SetParent(&parent->transform(), false);
    expectNear(child->transform().localPosition, {1, -5, 0});
    expectNear(child->transform().position(), {1, -5, 0});
}

TEST_F(Transforms, ReparentingUnderOwnDescendantIsRefused) {
    parent->transform().SetParent(&child->transform());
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
    // Self space is the default, so 2 along the turned Z axis goes to world X, while Space::World
    // below moves along world Z whatever the rotation.
    t.Translate({0, 0, 2});
    expectNear(t.position(), {2, 0, 0});
    t.Translate({0, 0, 2}, Space::World);
    expectNear(t.position(), {2, 0, 2});
    t.Rotate({0, 10, 0});
    expectNear(t.eulerAngles(), {0, 100, 0});
}

TEST_F(Transforms, PointAndDirectionConversionsRoundTrip) {
    parent->transform().localPosition = {3, 1, -2};
    parent->transform().setLocalEulerAngles({20, 30, 40});
    // Unequal scale and rotation about all three axes expose a conversion that undoes its steps in
    // the wrong order.
    parent->transform().localScale = {1, 2, 3};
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
    leaf->SetActive(false);
    // The path starts below the searched transform and reaches inactive objects; leaf->path() also
    // includes the root's own name.
    EXPECT_EQ(parent->transform().Find("child/leaf"), &leaf->transform());
    EXPECT_EQ(parent->transform().Find("child/none"), nullptr);
    EXPECT_EQ(leaf->path(), "parent/child/leaf");
    EXPECT_EQ(leaf->transform().root(), &parent->transform());
}

} // namespace
} // namespace furrow::testing
