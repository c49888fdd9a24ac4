// The water jet grows every plant it reaches once, with a bounce, and counts them in mode 1.

#include "character/characterparticlecollision.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ParticleSystem.h"
#include "platform/tween/TweenService.h"
#include "support/VecAsserts.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

// The jet stands at the origin with a length of 6. Plants are set along +Z at 2 and 4, both within
// its reach, so what decides which one is hit is the nearer one blocking the way.
class characterparticlecollisionTest : public ::testing::Test {
protected:
    characterparticlecollisionTest() {
        GameObject* jetObject = engine.CreateGameObject("Jet");
        jet = jetObject->AddComponent<ParticleSystem>();
        jet->jet = true;
        jet->jetLength = 6;
        water = jetObject->AddComponent<characterparticlecollision>();
        water->v = {1.5f, 1.5f, 1.5f};
    }

    // The box is what the jet collides with. The default tag makes the object one that the water
    // may grow.
    GameObject* plant(const std::string& name, float z, const std::string& tag = "Watering") {
        GameObject* object = engine.CreateGameObject(name);
        object->transform().setPosition({0, 0, z});
        object->setTag(tag);
        object->AddComponent<BoxCollider>();
        return object;
    }

    /// One physics step per frame.
    Engine engine{EngineSettings{50}};
    ParticleSystem* jet = nullptr;
    characterparticlecollision* water = nullptr;
};

TEST_F(characterparticlecollisionTest, EachPlantTheWaterReachesGrowsOnceAndTheJetThenReachesTheNext) {
    water->id = 1;
    GameObject* near = plant("Near", 2);
    GameObject* far = plant("Far", 4);
    engine.runFrame();
    EXPECT_EQ(near->tag(), "Un");
    // Switching the box off at the first hit is what lets the jet through to the plant behind it
    // in the next frame.
    EXPECT_FALSE(near->GetComponent<BoxCollider>()->enabled());
    EXPECT_EQ(far->tag(), "Watering") << "the first solid plant stops the jet";
    engine.runFrame();
    EXPECT_EQ(far->tag(), "Un") << "the watered plant no longer stops it";
    // Gives the bounce time to finish, so the scales can be compared with their final value and no
    // tween should be left running.
    engine.runSeconds(2);
    EXPECT_EQ(water->count, 2) << "each plant counted once, though the jet kept hitting";
    expectNear(near->transform().localScale(), {1.5f, 1.5f, 1.5f});
    expectNear(far->transform().localScale(), {1.5f, 1.5f, 1.5f});
    EXPECT_EQ(engine.service<TweenService>().activeCount(), 0);
}

// id keeps its default value here, unlike in the other tests, so the plant grows but the count
// stays at 0.
TEST_F(characterparticlecollisionTest, OtherTagsAreIgnoredAndOnlyModeOneCounts) {
    GameObject* fire = plant("Fire", 2, "Fire");
    engine.runSeconds(0.5);
    EXPECT_EQ(fire->tag(), "Fire");
    expectNear(fire->transform().localScale(), {1, 1, 1});

    // The same object is given the right tag while the jet is already on it, so the tag has to be
    // read at each hit and not remembered from the first.
    fire->setTag("Watering");
    engine.runSeconds(1.5);
    EXPECT_EQ(fire->tag(), "Un");
    expectNear(fire->transform().localScale(), {1.5f, 1.5f, 1.5f});
    EXPECT_EQ(water->count, 0) << "mode 2 does not count";
}

// Without a collider the jet cannot reach the object, so the handler is called directly. The first
// call changes the tag to "Un", and the second finds that tag and does nothing. No frame runs in
// between, so tag and count must change within the call itself.
TEST_F(characterparticlecollisionTest, APlantWithoutABoxStillGrowsOnce) {
    GameObject* plant = engine.CreateGameObject("Sapling");
    plant->setTag("Watering");
    water->id = 1;
    water->OnParticleCollision(plant);
    water->OnParticleCollision(plant);
    EXPECT_EQ(plant->tag(), "Un");
    EXPECT_EQ(water->count, 1);
}

} // namespace
} // namespace furrow::testing
