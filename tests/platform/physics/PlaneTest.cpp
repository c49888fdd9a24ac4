/*
 * Checks a plane's ray hits, signed distances, sides and nearest points against values worked out
 * by hand, with no engine or scene involved.
 */
#include "platform/physics/Plane.h"

#include "support/VecAsserts.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

TEST(Plane, ARayMeetsItOnlyAheadOfItsOrigin) {
    // A drag plane through a picked crate at (0, 1, 5), facing a camera that looks along +Z.
    const Plane plane(Vec3(0, 0, -1), Vec3(0, 1, 5));
    struct Case {
        const char* what;
        Ray ray;
        bool hits;
        float enter;
    };
    // The distances are in world units because the ray makes its direction unit: (0, 3, 4) becomes
    // (0, 0.6, 0.8) and reaches z = 5 after 5 / 0.8 = 6.25.
    const Case cases[] = {
        {"straight ahead", Ray({0, 1, 0}, {0, 0, 1}), true, 5},
        {"slanted", Ray({0, 0, 0}, {0, 3, 4}), true, 6.25f},
        {"from behind the plane, looking back", Ray({0, 0, 10}, {0, 0, 1}), false, -5},
        {"parallel to it", Ray({0, 0, 0}, {1, 0, 0}), false, 0},
        {"starting on it", Ray({3, 1, 5}, {0, 0, 1}), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A miss must overwrite the 99 as well: with -5 when the plane lies behind the origin,
        // with 0 when the ray runs parallel.
        float enter = 99;
        EXPECT_EQ(plane.Raycast(c.ray, enter), c.hits);
        EXPECT_NEAR(enter, c.enter, 1e-4f);
    }
    float enter = 0;
    const Ray slanted({0, 0, 0}, {0, 3, 4});
    ASSERT_TRUE(plane.Raycast(slanted, enter));
    expectNear(slanted.GetPoint(enter), {0, 3.75f, 5});
}

TEST(Plane, DistancesAndSidesFollowTheNormal) {
    const Plane floor(Vec3(0, 2, 0), Vec3(0, 1, 0)); // the normal is made unit
    // 3 - 1 = 2; a normal left at length 2 would give 4.
    EXPECT_NEAR(floor.GetDistanceToPoint({4, 3, 4}), 2, 1e-5f);
    EXPECT_TRUE(floor.GetSide({0, 1.5f, 0}));
    EXPECT_FALSE(floor.GetSide({0, 0, 0}));
    expectNear(floor.ClosestPointOnPlane({4, 3, -2}), {4, 1, -2});
    const Plane degenerate(Vec3(0, 0, 0), Vec3(0, 2, 0)); // no direction given: faces up
    expectNear(degenerate.normal, {0, 1, 0});
}

} // namespace
} // namespace furrow::testing
