/*
 * Pins down the rotation conventions, in degrees: the sign of yaw and pitch, the order of the
 * three axes, and the ranges that angles are brought into. Rotations are compared through the
 * vectors they turn or the angles read back, since a quaternion and its negative mean the same
 * rotation.
 */
#include "platform/core/Math.h"

#include "support/VecAsserts.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

using testing::expectNear;

TEST(Euler, YawNinetyTurnsForwardToRight) {
    expectNear(quatFromEuler({0, 90, 0}) * kForward, kRight);
}

TEST(Euler, PitchPositiveTurnsForwardDown) {
    expectNear(quatFromEuler({90, 0, 0}) * kForward, {0, -1, 0});
}

TEST(Euler, AppliesZThenXThenY) {
    // Roll first leaves forward alone; pitch then tips it down; yaw last turns the tipped vector.
    const Quat combined = quatFromEuler({30, 40, 50});
    // In a quaternion product the rightmost factor acts on the vector first, so Z stands last.
    const Quat manual = quatFromEuler({0, 40, 0}) * quatFromEuler({30, 0, 0}) * quatFromEuler({0, 0, 50});
    expectNear(combined * Vec3(0.3f, 0.5f, 0.7f), manual * Vec3(0.3f, 0.5f, 0.7f));
}

TEST(Euler, ReadBackIsNormalisedToZeroTo360) {
    struct Case {
        Vec3 in;
        Vec3 out;
    };
    const Case cases[] = {
        {{0, -90, 0}, {0, 270, 0}}, {{10, 20, 30}, {10, 20, 30}}, {{-10, 0, 0}, {350, 0, 0}},
        {{0, 0, -45}, {0, 0, 315}}, {{0, 720, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        expectNear(eulerFromQuat(quatFromEuler(c.in)), c.out);
    }
}

TEST(Euler, StraightDownKeepsTheDirection) {
    // At a pitch of 90 yaw and roll turn about the same axis, so the angles read back may differ
    // from those put in; only the resulting direction is compared.
    const Quat q = quatFromEuler({90, 30, 0});
    expectNear(quatFromEuler(eulerFromQuat(q)) * kRight, q * kRight);
}

TEST(Angles, ShortestDeltaWrapsAcrossZero) {
    EXPECT_FLOAT_EQ(shortestDeltaDegrees(350, 10), 20);
    EXPECT_FLOAT_EQ(shortestDeltaDegrees(10, 350), -20);
    EXPECT_FLOAT_EQ(shortestDeltaDegrees(0, 180), 180);
    // The plain difference is -180; a half turn is reported as +180 from either side.
    EXPECT_FLOAT_EQ(shortestDeltaDegrees(180, 0), 180);
    // Adding 360 to so small a negative number rounds to exactly 360 in float, which lies outside
    // the range and has to become 0.
    EXPECT_FLOAT_EQ(wrapDegrees360(-1e-7f), 0);
}

} // namespace
} // namespace furrow
