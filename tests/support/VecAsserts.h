#pragma once
// Component-wise comparison of vectors, for tests of positions and directions.

#include "platform/core/Math.h"

#include <gtest/gtest.h>

namespace furrow::testing {

inline void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace furrow::testing
