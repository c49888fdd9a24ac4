/*
 * Checks the contact that shapeContact finds between two shapes, and the box that turningBounds
 * gives for a shape in any rotation. The shapes are built directly from numbers, without an engine
 * or colliders, so a failure here points to the geometry alone. Contacts are asked for with a
 * margin of 0.1, within which shapes that do not quite touch still produce one.
 */
#include "platform/physics/Shape.h"

#include "support/VecAsserts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace furrow {
namespace {

using testing::expectNear;

// Spheres and capsules against each other, and a sphere against a box from either side; the
// expected normals, depths and points worked out by hand from the shapes' closest points.
TEST(ShapeContacts, RoundShapesMeetAtTheirClosestPoints) {
    // The last argument holds half sizes, so this unit box has its top face at y = 0.5.
    const Shape box = Shape::box({0, 0, 0}, Quat{1, 0, 0, 0}, {0.5f, 0.5f, 0.5f});
    // A sphere is a capsule whose two ends coincide.
    const auto sphere = [](Vec3 at, float radius) { return Shape::round(at, at, radius); };
    const struct {
        const char* name;
        Shape a;
        Shape b;
        // Points from a towards b, so swapping the shapes flips it, as the two box cases show.
        Vec3 normal;
        // Positive when the shapes overlap, negative for a gap: radii of 0.5 and 0.5 at a distance
        // of 1.05 give -0.05.
        float depth;
        // For two round shapes this lies midway between their surfaces: with surfaces at x = 1 and
        // x = 0.5 it is 0.75.
        Vec3 point;
    } cases[] = {
        {"two spheres overlapping",
         sphere({0, 0, 0}, 1),
         sphere({1.5f, 0, 0}, 1),
         {1, 0, 0},
         0.5f,
         {0.75f, 0, 0}},
        {"two spheres just apart, within the margin",
         sphere({0, 0, 0}, 0.5f),
         sphere({0, 0, 1.05f}, 0.5f),
         {0, 0, 1},
         -0.05f,
         {0, 0, 0.525f}},
        {"a sphere beside a capsule's side",
         Shape::round({0, -1, 0}, {0, 1, 0}, 0.5f),
         sphere({1, 0.5f, 0}, 0.7f),
         {1, 0, 0},
         0.2f,
         {0.4f, 0.5f, 0}},
        {"a sphere beyond a capsule's end",
         Shape::round({0, 0, 0}, {2, 0, 0}, 0.5f),
         sphere({3, 0, 0}, 0.7f),
         {1, 0, 0},
         0.2f,
         {2.4f, 0, 0}},
        {"two capsules crossing",
         Shape::round({-1, 0, 0}, {1, 0, 0}, 0.5f),
         Shape::round({0, 0.8f, -1}, {0, 0.8f, 1}, 0.5f),
         {0, 1, 0},
         0.2f,
         {0, 0.4f, 0}},
        // Against a box, the point is on the box's face.
        {"a sphere on a box", box, sphere({0, 1.2f, 0}, 0.8f), {0, 1, 0}, 0.1f, {0, 0.5f, 0}},
        {"a box under a sphere", sphere({0, 1.2f, 0}, 0.8f), box, {0, -1, 0}, 0.1f, {0, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ShapeContact> contact = shapeContact(c.a, c.b, 0.1f);
        // Must come before the contact is read, as an empty optional has no value; a failure ends
        // the whole test, including the remaining cases.
        ASSERT_TRUE(contact);
        expectNear(contact->normal, c.normal, 1e-4f);
        EXPECT_NEAR(contact->depth, c.depth, 1e-4);
        expectNear(contact->point, c.point, 1e-3f);
    }
}

TEST(ShapeContacts, RoundShapesFurtherApartThanTheMarginDoNotMeet) {
    EXPECT_FALSE(shapeContact(Shape::round({0, 0, 0}, {0, 0, 0}, 0.5f),
                              Shape::round({3, 0, 0}, {3, 0, 0}, 0.5f), 0.1f));
    // The capsule's top end is at y = 1, so the gap is 1 - 0.5 - 0.3 = 0.2, just over the margin.
    // The pair above is 2 apart.
    EXPECT_FALSE(shapeContact(Shape::round({0, -1, 0}, {0, 1, 0}, 0.5f),
                              Shape::round({0, 2, 0}, {0, 2, 0}, 0.3f), 0.1f));
}

TEST(ShapeContacts, TwoSpheresAtOnePointStillPushApart) {
    const std::optional<ShapeContact> contact = shapeContact(Shape::round({1, 1, 1}, {1, 1, 1}, 0.5f),
                                                             Shape::round({1, 1, 1}, {1, 1, 1}, 0.25f), 0.1f);
    ASSERT_TRUE(contact);
    // With no distance between the centres, the depth is the sum of the radii, 0.5 + 0.25.
    EXPECT_NEAR(contact->depth, 0.75f, 1e-5);
    // The centres give no direction to normalise, and dividing by their zero distance would yield
    // NaN, which fails this check too.
    EXPECT_NEAR(glm::length(contact->normal), 1, 1e-5) << "some direction, never none";
}

// However a shape turns about its middle, the box of turningBounds holds it: the car of 2 x 1.5 x
// 4 reaches sqrt(1 + 0.5625 + 4) from its centre, the capsule half its length and its radius.
TEST(ShapeBounds, TheTurningBoxHoldsTheShapeInEveryPose) {
    const Vec3 centre{3, 1, -2};
    const float carReach = std::sqrt(1.0f + 0.5625f + 4.0f);
    for (const Vec3 degrees :
         {Vec3(0, 0, 0), Vec3(0, 45, 0), Vec3(30, 60, 90), Vec3(90, 0, 0), Vec3(12, -170, 33)}) {
        SCOPED_TRACE(degrees.y);
        const Shape car = Shape::box(centre, quatFromEuler(degrees), {1, 0.75f, 2});
        const Aabb turning = car.turningBounds();
        // The same cube of about 2.36 to each side is expected for every rotation, so it need not
        // change as the car turns.
        expectNear(turning.min, centre - Vec3(carReach));
        expectNear(turning.max, centre + Vec3(carReach));
        const Aabb tight = car.bounds();
        for (int axis = 0; axis < 3; ++axis) {
            // The slack allows for rounding where the tight box comes close to the turning one.
            EXPECT_LE(turning.min[axis], tight.min[axis] + 1e-5f);
            EXPECT_GE(turning.max[axis], tight.max[axis] - 1e-5f);
        }
    }
    const Shape capsule = Shape::round({0, 0, 0}, {0, 2, 0}, 0.5f);
    // The middle is at y = 1 and the reach is 1 + 0.5 = 1.5, so y runs from -0.5 to 2.5.
    expectNear(capsule.turningBounds().min, Vec3(-1.5f, -0.5f, -1.5f));
    expectNear(capsule.turningBounds().max, Vec3(1.5f, 2.5f, 1.5f));
}

} // namespace
} // namespace furrow
