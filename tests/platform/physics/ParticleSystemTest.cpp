/*
 * Checks what a particle jet hits and who is told about it. Each test puts a hose at the origin
 * with boxes along +Z, runs single-step frames and compares the recorded lines, where a hit gives
 * one for the hose and one for the target. The targets have no bodies, because particle hits,
 * unlike collider contacts, do not need one.
 */
#include "PhysicsWorld.h"

#include "platform/physics/ParticleSystem.h"

#include <gmock/gmock.h>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Particles : public PhysicsWorld {
protected:
    /// A hose at the origin spraying along +Z, 10 long.
    ParticleSystem* hose() {
        GameObject* object = engine.CreateGameObject("Hose");
        object->AddComponent<ContactRecorder>();
        auto* system = object->AddComponent<ParticleSystem>();
        system->jet = true;
        system->jetLength = 10;
        return system;
    }
};

TEST_F(Particles, HitIsReportedToBothSidesOncePerStep) {
    ParticleSystem* system = hose();
    box("Fire", {0, 0, 5}, {1, 1, 1}, true);
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Hose particle Fire", "Fire particle Hose"));
    // A jet that keeps hitting reports the same pair again at each step; there is no enter or stay
    // for particles.
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Hose particle Fire", "Fire particle Hose"));
    system->Stop();
    engine.runFrame();
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(Particles, NothingWithoutEmission) {
    struct Case {
        const char* name;
        void (*set)(ParticleSystem&);
    };
    // Each case changes one setting on a fresh hose that would otherwise hit. The last one
    // shortens the jet to 4, while the near face of Fire is at 4.5.
    const Case cases[] = {
        {"emission off", [](ParticleSystem& s) { s.emission.enabled = false; }},
        {"stopped", [](ParticleSystem& s) { s.Stop(); }},
        {"no particles allowed", [](ParticleSystem& s) { s.maxParticles = 0; }},
        {"component disabled", [](ParticleSystem& s) { s.setEnabled(false); }},
        {"not a jet (a fire's own flames)", [](ParticleSystem& s) { s.jet = false; }},
        {"target beyond the jet", [](ParticleSystem& s) { s.jetLength = 4; }},
    };
    box("Fire", {0, 0, 5}, {1, 1, 1}, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* system = hose();
        c.set(*system);
        engine.runFrame();
        EXPECT_THAT(take(), IsEmpty());
        // Removes this case's hose, so that it plays no part in the next one.
        engine.Destroy(&system->gameObject());
    }
}

TEST_F(Particles, JetPassesTriggersAndStopsAtTheFirstSolid) {
    hose();
    box("Smoke", {0, 0, 2}, {1, 1, 1}, true);
    box("Wall", {0, 0, 4}, {1, 1, 1}, false);
    box("Fire", {0, 0, 6}, {1, 1, 1}, true);
    engine.runFrame();
    // Targets are told in order of distance. Fire is within the jet's length of 10 but lies behind
    // the solid Wall, so it gets no line.
    EXPECT_THAT(take(), ElementsAre("Hose particle Smoke", "Smoke particle Hose", "Hose particle Wall",
                                    "Wall particle Hose"));
}

TEST_F(Particles, IgnoresTheEmittersOwnBody) {
    // The truck spans z from -1 to 3, so the hose sits inside it. Truck and Cab are both solid and
    // in the jet's way, and would stop it short of Fire if they were not skipped as parts of the
    // emitter's own body.
    GameObject* truck = box("Truck", {0, 0, 1}, {2, 2, 4}, false, Body::Kinematic);
    ParticleSystem* system = hose();
    system->transform().SetParent(&truck->transform());
    GameObject* cab = box("Cab", {0, 0, 1.5f}, {1, 1, 1}, false, Body::None, &truck->transform());
    box("Fire", {0, 0, 5}, {1, 1, 1}, true);
    (void)cab;
    engine.runFrame();
    EXPECT_THAT(take(), ElementsAre("Hose particle Fire", "Fire particle Hose"));
}

TEST_F(Particles, PlayStartsAStoppedSystemAndEmissionIsSceneSettable) {
    GameObject* object = engine.CreateGameObject("Hose");
    // Inactive before the component is added, so playOnAwake can be changed before the system
    // wakes up.
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    const FieldInfo* field = system->decl().findField("emission");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->type->kind, TypeKind::Record);
    object->SetActive(true);
    EXPECT_FALSE(system->isPlaying());
    // Calls Play by name through the class declaration, not directly, which also proves that the
    // method is registered there.
    EXPECT_TRUE(system->decl().findMethod("Play")->invoke(system, MessageArg::none()));
    EXPECT_TRUE(system->isEmitting());
}

} // namespace
} // namespace furrow::testing
