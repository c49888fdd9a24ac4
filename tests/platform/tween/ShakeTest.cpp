/*
 * Checks the tween service's position shake by its visible results: repeatability for a seed,
 * direction, fading, the return to the start, and rounding. Positions are sampled once a frame at
 * 60 frames a second, and sample i stands at i/60 seconds of the shake.
 */
#include "TweenFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace furrow::testing {
namespace {

/// The local positions of a patty shaken as the kitchen shakes it, frame by frame.
std::vector<Vec3> shakeTrack(std::uint32_t seed) {
    // Each track gets a new engine, so two runs share no state and differ by their seed alone.
    Engine engine(EngineSettings{60, seed});
    Transform& patty = engine.CreateGameObject("patty")->transform();
    patty.setLocalPosition({1, 2, 3});
    engine.service<TweenService>().shakePosition(patty, 3, {0, 0.2f, 0}, 5, 15, false, true);
    std::vector<Vec3> track;
    // The shake's 3 seconds take 180 frames; the ten more let it end, so the last sample shows
    // where it comes to rest.
    for (int i = 0; i < 190; ++i) {
        engine.runFrame();
        track.push_back(patty.localPosition());
    }
    return track;
}

TEST(Shake, SameSeedSameShakeOtherSeedOtherShake) {
    EXPECT_EQ(shakeTrack(7), shakeTrack(7));
    EXPECT_NE(shakeTrack(7), shakeTrack(8));
}

TEST(Shake, MovesOnlyAlongItsStrengthFadesAndComesBack) {
    const std::vector<Vec3> track = shakeTrack(7);
    float early = 0;
    float late = 0;
    for (std::size_t i = 0; i < track.size(); ++i) {
        const Vec3 offset = track[i] - Vec3(1, 2, 3);
        ASSERT_EQ(offset.x, 0.0f);
        ASSERT_EQ(offset.z, 0.0f);
        ASSERT_LE(std::abs(offset.y), 0.2f + 1e-6f);
        if (i < 60) {
            early = std::max(early, std::abs(offset.y)); // the first second
        } else if (i >= 120) {
            late = std::max(late, std::abs(offset.y)); // the last second
        }
    }
    EXPECT_GT(early, 0.1f);
    EXPECT_LT(late, early);
    EXPECT_EQ(track.back(), Vec3(1, 2, 3));
}

TEST_F(TweenTest, ShakeSnappingKeepsWholeNumbersAndKillStopsIt) {
    target.setLocalPosition({0, 0, 0});
    Tween shake = tweens.shakePosition(target, 2, Vec3(3), 10, 90, true);
    for (int i = 0; i < 30; ++i) {
        engine.runFrame();
        const Vec3 p = target.localPosition();
        ASSERT_EQ(p, Vec3(std::round(p.x), std::round(p.y), std::round(p.z)));
    }
    // After 30 frames the 2 second shake is still active, so there is one tween to kill.
    EXPECT_EQ(tweens.killTweensOf(*box), 1);
    EXPECT_FALSE(shake.isActive());
}

} // namespace
} // namespace furrow::testing
