/*
 * Drives AttachOnCollision_QR2 in a small simulated world, where a lifting point takes objects as
 * its children. Objects arrive in two ways: tagged bodies moved into the trigger, and the seeder
 * hung up by a call to attach(), which takes the lock Picked and so keeps later bodies out. Picked
 * and count are static and shared by all lifting points. The level comes from an in-memory
 * preference store that a test can swap at will.
 */
#include "CraneWorld.h"

#include "cranes/AttachOnCollision_QR2.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "shell/Preferences.h"

#include <memory>

namespace furrow::testing {
namespace {

/// A lifting point with a trigger volume, the seeder it attaches (body, box, renderer bounds), a
/// base with a body, and loose bodies tagged "PlacingBody".
class AttachOnCollision_QR2Test : public CraneWorld {
protected:
    std::unique_ptr<Preferences::Scope> prefs;
    GameObject* lift = nullptr;
    AttachOnCollision_QR2* attacher = nullptr;
    GameObject* seeder = nullptr;
    GameObject* base = nullptr;

    AttachOnCollision_QR2Test() {
        playLevel(1);
        lift = box("LiftPoint", nullptr, {0, 0, 0}, true);
        auto* body = lift->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        attacher = lift->AddComponent<AttachOnCollision_QR2>();
        seeder = box("Seeder", nullptr, {30, 0, 0});
        seeder->AddComponent<Rigidbody>()->useGravity = true;
        auto* mesh = seeder->AddComponent<MeshRenderer>();
        mesh->boundsSize = {4, 2, 6};
        base = object("Base", nullptr, {-30, 0, 0});
        base->AddComponent<Rigidbody>();
        attacher->PickObject = seeder;
        attacher->placeBase = base;
        // Lets Start run now: it clears Picked and count, so a later Start would wipe what a test
        // has just set.
        steps(1);
    }
    ~AttachOnCollision_QR2Test() override {
        // Static members outlive the fixture, so they go back to their starting values here.
        AttachOnCollision_QR2::Picked = false;
        AttachOnCollision_QR2::count = 0;
    }

    void playLevel(int level) {
        // The old scope goes first. Assigning over it would build the new scope while the old one
        // still stands, and destroy the old one afterwards.
        prefs.reset();
        auto store = PreferenceStore::inMemory();
        store->SetInt("level", level);
        prefs = std::make_unique<Preferences::Scope>(std::move(store));
    }

    GameObject* placingBody(const std::string& name, Vec3 at) {
        GameObject* made = box(name, nullptr, at);
        made->setTag("PlacingBody");
        made->AddComponent<Rigidbody>()->useGravity = false;
        object("Marker", made);
        return made;
    }

    void enter(GameObject* target) {
        target->transform().setPosition(lift->transform().position());
        steps(1);
    }
};

TEST_F(AttachOnCollision_QR2Test, BodiesEnteringHangHereOneAfterAnotherWithoutTakingTheLock) {
    GameObject* first = placingBody("Body1", {10, 0, 0});
    GameObject* second = placingBody("Body2", {-10, 0, 0});
    enter(first);
    enter(second);
    for (GameObject* body : {first, second}) {
        EXPECT_EQ(body->transform().parent(), &lift->transform());
        EXPECT_FALSE(body->transform().GetChild(0)->gameObject().activeSelf());
    }
    EXPECT_FALSE(AttachOnCollision_QR2::Picked);
}

struct LevelCase {
    int level;
    bool keepsBody;
    int countAfterThree;
};

class AttachOnCollision_QR2InLevelTest : public AttachOnCollision_QR2Test,
                                         public ::testing::WithParamInterface<LevelCase> {};

TEST_P(AttachOnCollision_QR2InLevelTest, ChangesThePickedObjectsPhysicsAsTheLevelNeeds) {
    const LevelCase c = GetParam();
    // The component has already started under level 1, so the cases pass only if attach() reads
    // the level when called.
    playLevel(c.level);
    BoxCollider* oldBox = seeder->GetComponent<BoxCollider>();

    attacher->attach();
    EXPECT_TRUE(AttachOnCollision_QR2::Picked);
    EXPECT_EQ(seeder->transform().parent(), &lift->transform());
    Rigidbody* body = seeder->GetComponent<Rigidbody>();
    if (c.keepsBody) {
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic);
        EXPECT_FALSE(body->useGravity);
        EXPECT_EQ(seeder->GetComponent<BoxCollider>(), oldBox);
    } else {
        // No step has run since attach(), so the body must be gone at once, not at the end of a
        // step.
        EXPECT_EQ(body, nullptr);
        BoxCollider* fitted = seeder->GetComponent<BoxCollider>();
        ASSERT_NE(fitted, nullptr);
        EXPECT_NE(fitted, oldBox);
        EXPECT_EQ(fitted->size, (Vec3{4, 2, 6}));
    }
    // With the call above these make three, so count ends at 3 in levels 5, 7 and 9 and stays 0 in
    // level 4.
    attacher->attach();
    attacher->attach();
    EXPECT_EQ(AttachOnCollision_QR2::count, c.countAfterThree);
}

// Levels 4 and 5 swap the body for a box fitted to the renderer bounds; 7 and 9 keep it but make
// it kinematic.
INSTANTIATE_TEST_SUITE_P(Levels, AttachOnCollision_QR2InLevelTest,
                         ::testing::Values(LevelCase{4, false, 0}, LevelCase{5, false, 3},
                                           LevelCase{7, true, 3}, LevelCase{9, true, 3}));

TEST_F(AttachOnCollision_QR2Test, TheLockKeepsBodiesOutUntil2SecondsAfterPickingAgain) {
    GameObject* late = placingBody("Body", {10, 0, 0});
    attacher->attach();
    engine.runSeconds(1);
    enter(late);
    EXPECT_EQ(late->transform().parent(), nullptr);

    // The 2 s run from here, not from attach(): locked at 1.9 s, open at 2.1 s, by when the base
    // has lost its Rigidbody too.
    attacher->StartCoroutine("make_PickAgain");
    engine.runSeconds(1.9);
    EXPECT_TRUE(AttachOnCollision_QR2::Picked);
    EXPECT_NE(base->GetComponent<Rigidbody>(), nullptr);
    engine.runSeconds(0.2);
    EXPECT_FALSE(AttachOnCollision_QR2::Picked);
    EXPECT_EQ(base->GetComponent<Rigidbody>(), nullptr);

    // The body still lies in the trigger from the refused entry; a step outside makes its return a
    // new entry.
    late->transform().setPosition({10, 0, 0});
    steps(1);
    enter(late);
    EXPECT_EQ(late->transform().parent(), &lift->transform());
}

TEST_F(AttachOnCollision_QR2Test, EveryLiftingPointsStartClearsTheSharedLockAndCount) {
    attacher->attach();
    AttachOnCollision_QR2::count = 4;
    GameObject* other = object("OtherLift");
    other->AddComponent<AttachOnCollision_QR2>();
    steps(1);
    EXPECT_FALSE(AttachOnCollision_QR2::Picked);
    EXPECT_EQ(AttachOnCollision_QR2::count, 0);
}

TEST_F(AttachOnCollision_QR2Test, GravityGoesOffAfterTheDelayGiven) {
    Rigidbody* body = seeder->GetComponent<Rigidbody>();
    attacher->StartCoroutine(attacher->rigidbodySetting(seeder, 1));
    engine.runSeconds(0.9);
    EXPECT_TRUE(body->useGravity);
    engine.runSeconds(0.2);
    EXPECT_FALSE(body->useGravity);
}

TEST_F(AttachOnCollision_QR2Test, AttachWithoutAnObjectIsOneErrorLineAndTakesNoLock) {
    // attach() has to notice the null before it sets Picked, or bodies would be locked out with
    // nothing hanging.
    attacher->PickObject = nullptr;
    attacher->attach();
    EXPECT_EQ(errorsContaining("PickObject is not set"), 1u);
    EXPECT_FALSE(AttachOnCollision_QR2::Picked);
}

} // namespace
} // namespace furrow::testing
