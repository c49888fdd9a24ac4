/*
 * Drives a hook through its whole job: touching a load hangs it below the hook, and touching a
 * drop zone while carrying lays the load on the placing spot, grows it and reports the task.
 * Touches are made by moving the hook onto an object and running one physics step, so the tests
 * depend on order: pick, let the load settle, then drop. The remaining cases cover a zone touched
 * with nothing carried, a hook with another child, and a missing placing position.
 */
#include "CraneWorld.h"

#include "cranes/Hook.h"

#include <gmock/gmock.h>

namespace furrow::testing {
namespace {

/// A kinematic hook with a solid box, loads tagged "PickMe" with a marker child, a drop zone
/// tagged "DropHere" and the spot the load is laid on.
class HookTest : public CraneWorld {
protected:
    GameObject* hookObject = nullptr;
    Hook* hook = nullptr;
    GameObject* spot = nullptr;

    // The closing step gives the level manager its first frame, which opens the briefing; before
    // that a report would not complete the level, and the completion counts would mean nothing.
    HookTest() {
        levelManager();
        hookObject = box("Hook", nullptr, {0, 10, 0});
        auto* body = hookObject->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        hook = hookObject->AddComponent<Hook>();
        spot = object("Spot", nullptr, {20, 0, 5});
        spot->transform().setEulerAngles({0, 90, 0});
        hook->placingObjPos = &spot->transform();
        steps(1);
    }

    // Loads start at half size so that the growth to full size after laying down can be measured.
    GameObject* load(const std::string& name, Vec3 at) {
        GameObject* made = box(name, nullptr, at);
        made->setTag("PickMe");
        made->transform().setLocalScale({0.5f, 0.5f, 0.5f});
        object("Marker", made);
        return made;
    }

    GameObject* zone(Vec3 at) {
        GameObject* made = box("Zone", nullptr, at);
        made->setTag("DropHere");
        return made;
    }

    // Puts the hook's centre on the target's, so their boxes overlap for certain in the one step
    // that follows.
    void touch(GameObject* target) {
        hookObject->transform().setPosition(target->transform().position());
        steps(1);
    }
};

TEST_F(HookTest, TheFirstLoadTouchedHangsBelowTheHookAndLaterOnesAreLeft) {
    GameObject* first = load("Load", {5, 0, 0});
    GameObject* second = load("Load2", {-5, 0, 0});

    touch(first);
    EXPECT_TRUE(hook->isPick);
    EXPECT_EQ(first->transform().parent(), &hookObject->transform());
    EXPECT_FALSE(first->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(first->GetComponent<BoxCollider>(), nullptr);
    EXPECT_THAT(hookObject->GetComponent<BoxCollider>()->size, ::testing::Eq(Vec3{10, 2, 10}));
    engine.runSeconds(0.5);
    EXPECT_NEAR(
        glm::distance(first->transform().position(), hookObject->transform().position() - Vec3{0, 2, 0}), 0,
        1e-4);

    touch(second);
    EXPECT_EQ(second->transform().parent(), nullptr);
    EXPECT_TRUE(second->transform().GetChild(0)->gameObject().activeSelf());
}

TEST_F(HookTest, ADropZoneTouchedWhileEmptyIsLeftAlone) {
    GameObject* drop = zone({0, 0, 8});
    touch(drop);
    EXPECT_TRUE(drop->activeSelf());
    EXPECT_FALSE(hook->isPick);
}

/// The load moves and turns onto the spot over `animationSpeed` seconds, then grows to full size
/// over 3 seconds, and only then is the task reported.
class HookLayDownTest : public HookTest, public ::testing::WithParamInterface<float> {};

TEST_P(HookLayDownTest, LaysTheLoadOntoItsSpotGrowsItAndReportsOnce) {
    hook->animationSpeed = GetParam();
    GameObject* carried = load("Load", {5, 0, 0});
    GameObject* drop = zone({0, 0, 8});
    touch(carried);
    // The load needs up to half a second to settle below the hook; waiting a little longer keeps
    // that movement out of the laying down.
    engine.runSeconds(0.6);

    touch(drop);
    EXPECT_FALSE(drop->activeSelf());
    EXPECT_FALSE(hook->isPick);
    engine.runSeconds(GetParam());
    EXPECT_NEAR(glm::distance(carried->transform().position(), spot->transform().position()), 0, 1e-4);
    EXPECT_NEAR(carried->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(carried->transform().parent(), &hookObject->transform());

    // 2.9 seconds end just short of the 3 second growth and the next 0.2 pass it, which pins the
    // report to the end of the growth.
    engine.runSeconds(2.9);
    EXPECT_EQ(completions(), 0u);
    engine.runSeconds(0.2);
    EXPECT_NEAR(carried->transform().localScale().x, 1, 1e-5);
    EXPECT_EQ(completions(), 1u);
}

INSTANTIATE_TEST_SUITE_P(AtOnceOrOverASecond, HookLayDownTest, ::testing::Values(0.0f, 1.0f));

TEST_F(HookTest, LaysDownTheLoadItCarriesNotItsOwnFirstChild) {
    // The lamp is attached before the load, so it is child 0 and the load child 1. Code that took
    // the hook's first child for the load would move and turn the lamp instead.
    GameObject* lamp = object("Lamp", hookObject);
    GameObject* carried = load("Load", {5, 0, 0});
    touch(carried);
    engine.runSeconds(0.6);

    touch(zone({0, 0, 8}));
    engine.runSeconds(0.1);
    EXPECT_NEAR(glm::distance(carried->transform().position(), spot->transform().position()), 0, 1e-4);
    EXPECT_EQ(lamp->transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_NEAR(lamp->transform().localEulerAngles().y, 0, 1e-4);
}

TEST_F(HookTest, WithoutAPlacingPositionTheDropIsOneErrorLineAndTheLoadStaysCarried) {
    hook->placingObjPos = nullptr;
    GameObject* drop = zone({0, 0, 8});
    touch(load("Load", {5, 0, 0}));
    touch(drop);
    EXPECT_EQ(errorsContaining("placingObjPos is not set"), 1u);
    // The refused drop must change nothing: the hook still counts as carrying and the zone stays
    // active.
    EXPECT_TRUE(hook->isPick);
    EXPECT_TRUE(drop->activeSelf());
}

} // namespace
} // namespace furrow::testing
