/*
 * Checks that a fire's particle limit follows a progress bar as one divided by the fill, rounded
 * to a whole number. Fills for which that number is no usable int lift the limit, and a fire
 * without its bar keeps the limit it had and logs one error.
 */
#include "interaction/DecreaseFire.h"

#include "InteractionWorld.h"

#include "platform/physics/ParticleSystem.h"
#include "platform/ui/Image.h"

#include <limits>

namespace furrow::testing {
namespace {

using DecreaseFireTest = InteractionWorld;

// The largest int stands for no limit.
constexpr int kUnlimited = std::numeric_limits<int>::max();

struct FillCase {
    float fill;
    int particles;
};

class DecreaseFireByFillTest : public InteractionWorld, public ::testing::WithParamInterface<FillCase> {};

TEST_P(DecreaseFireByFillTest, HoldsTheNearestWholeNumberOfParticlesToOneOverTheFill) {
    GameObject* bar = engine.CreateGameObject("Bar");
    auto* image = bar->AddComponent<Image>();
    GameObject* fire = engine.CreateGameObject("Fire");
    auto* system = fire->AddComponent<ParticleSystem>();
    fire->AddComponent<DecreaseFire>()->progressFiller = image;
    image->setFillAmount(GetParam().fill);
    engine.runFrame();
    EXPECT_EQ(system->maxParticles, GetParam().particles);
    EXPECT_TRUE(log.lines().empty());
}

// A fill of 0.3 gives 3.33, so 3. A fill of 1e-12 gives about 1e12, far more than an int holds, so
// it counts as unlimited just like 0.
INSTANTIATE_TEST_SUITE_P(
    Fills, DecreaseFireByFillTest,
    ::testing::Values(FillCase{1, 1}, FillCase{0.4f, 2}, FillCase{0.1f, 10}, FillCase{0, kUnlimited},
                      // Exact halves go to the even neighbour: 2.5 -> 2, 4.5 -> 4, 1.5 -> 2, 5.5 -> 6.
                      FillCase{2.0f / 5, 2}, FillCase{2.0f / 9, 4}, FillCase{2.0f / 3, 2},
                      FillCase{2.0f / 11, 6}, FillCase{0.3f, 3}, FillCase{1e-12f, kUnlimited}));

// Converting a NaN to int is undefined in C++, so it has to be caught before the conversion.
TEST(DecreaseFireLimitTest, ANotANumberFillLiftsTheLimitInsteadOfFaulting) {
    EXPECT_EQ(DecreaseFire::particlesFor(std::numeric_limits<float>::quiet_NaN()), kUnlimited);
}

TEST_F(DecreaseFireTest, AFireWithoutItsBarSaysSoOnceAndKeepsItsParticles) {
    GameObject* fire = engine.CreateGameObject("Fire");
    auto* system = fire->AddComponent<ParticleSystem>();
    system->maxParticles = 50;
    fire->AddComponent<DecreaseFire>();
    engine.runFrames(5);
    EXPECT_EQ(system->maxParticles, 50);
    EXPECT_EQ(log.count("DecreaseFire on 'Fire': progressFiller is not set"), 1u);
}

} // namespace
} // namespace furrow::testing
