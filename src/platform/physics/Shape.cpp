/*
 * Computes contacts, ray hits, bounds and nearest points for oriented boxes and round shapes. The
 * factories fill in the fields that belong to a shape's kind, and the later calls read only those.
 * shapeContact and shapeRaycast choose a routine by kind; the contact routines share the rule that
 * the normal runs from the first shape to the second, and the ray routines expect a unit direction
 * so that the ray parameter is a distance.
 */
#include "platform/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace furrow {

namespace {

constexpr float kEpsilon = 1e-6f;

Vec3 closestOnSegment(Vec3 p0, Vec3 p1, Vec3 point) noexcept {
    const Vec3 d = p1 - p0;
    const float lengthSq = glm::dot(d, d);
    // A segment this short counts as a point, which also avoids dividing by zero.
    if (lengthSq <= kEpsilon) {
        return p0;
    }
    const float t = std::clamp(glm::dot(point - p0, d) / lengthSq, 0.0f, 1.0f);
    return p0 + d * t;
}

/// The closest points of two segments (a sphere's segment is a point).
void closestSegmentPoints(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) noexcept {
    const Vec3 d1 = q1 - p1;
    const Vec3 d2 = q2 - p2;
    const Vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0;
    float t = 0;
    // The branches below single out segments with almost no length, because a and e are divisors
    // further down.
    if (a <= kEpsilon && e <= kEpsilon) {
        s = t = 0;
    } else if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Best position on the first segment against the second's endless line. Parallel
            // segments make denom about 0 and have no single answer, so the start of the first is
            // taken and t follows from it.
            s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t falls off the second segment it is pinned to that end, and s must be worked
            // out again for the pinned point, or the pair would not be the closest.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

/// Any unit vector at right angles to `v` (used when two centres coincide).
Vec3 anyPerpendicular(Vec3 v) noexcept {
    // Crossing with an axis nearly parallel to v would give almost no length, so Y replaces X once
    // v leans strongly along X.
    const Vec3 other = std::abs(v.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    const Vec3 perpendicular = glm::cross(v, other);
    const float length = glm::length(perpendicular);
    return length > kEpsilon ? perpendicular / length : Vec3(0, 1, 0);
}

std::optional<ShapeContact> roundRound(const Shape& a, const Shape& b, float margin) noexcept {
    Vec3 ca;
    Vec3 cb;
    closestSegmentPoints(a.p0, a.p1, b.p0, b.p1, ca, cb);
    const Vec3 d = cb - ca;
    const float distance = glm::length(d);
    // Radii of 1 and 1 with the segments 1.5 apart give depth 0.5; a gap comes out negative and is
    // still reported down to -margin.
    const float depth = a.radius + b.radius - distance;
    if (depth < -margin) {
        return std::nullopt;
    }
    Vec3 normal{0, 1, 0};
    // Touching or crossing segments give no direction to normalise, so the push goes sideways from
    // the first segment, or along +Y if that is a point.
    if (distance > kEpsilon) {
        normal = d / distance;
    } else if (glm::length(a.p1 - a.p0) > kEpsilon) {
        normal = anyPerpendicular(glm::normalize(a.p1 - a.p0));
    }
    // The point lies halfway through the overlap: with radius 1 and depth 0.5 it is 0.75 from ca
    // along the normal.
    return ShapeContact{normal, depth, ca + normal * (a.radius - depth * 0.5f)};
}

/// Normal points from the box towards the round shape.
std::optional<ShapeContact> boxRound(const Shape& box, const Shape& round, float margin) noexcept {
    // Alternating projection between two convex sets converges on their closest points; a few
    // rounds are plenty for a segment against a box.
    Vec3 s = (round.p0 + round.p1) * 0.5f;
    // Each round takes the box point nearest to s, then the segment point nearest to that, so s
    // stays on the segment.
    for (int i = 0; i < 4; ++i) {
        s = closestOnSegment(round.p0, round.p1, box.closestPoint(s));
    }
    const Vec3 q = box.closestPoint(s);
    const Vec3 d = s - q;
    const float distance = glm::length(d);
    if (distance > kEpsilon) {
        const float depth = round.radius - distance;
        if (depth < -margin) {
            return std::nullopt;
        }
        return ShapeContact{d / distance, depth, q};
    }
    // The segment reaches inside the box: leave through the nearest face.
    int axis = 0;
    float nearest = std::numeric_limits<float>::max();
    float side = 1;
    // Finds the face with the least distance left to it. In a box of half size 1, a point at 0.8
    // along one axis and 0 along the others has 0.2 to go; with radius 0.5 the depth is 0.7, which
    // brings the segment point to 1.5, just clear of the face.
    for (int i = 0; i < 3; ++i) {
        const float local = glm::dot(s - box.center, box.axes[i]);
        const float toFace = box.halfExtents[i] - std::abs(local);
        if (toFace < nearest) {
            nearest = toFace;
            axis = i;
            side = local < 0 ? -1.0f : 1.0f;
        }
    }
    return ShapeContact{box.axes[axis] * side, round.radius + nearest, s};
}

// Separating axis test: two boxes are apart exactly when some face normal or cross product of
// their edges shows a gap between their projections. The axis of least overlap becomes the normal.
std::optional<ShapeContact> boxBox(const Shape& a, const Shape& b, float margin) noexcept {
    const Vec3 between = b.center - a.center;
    float best = std::numeric_limits<float>::max();
    Vec3 bestAxis{0, 1, 0};
    const auto test = [&](Vec3 axis, float bias) {
        float ra = 0;
        float rb = 0;
        for (int k = 0; k < 3; ++k) {
            // Sums the half length of each box's shadow on the axis, which must be a unit vector
            // for overlap to be a distance.
            ra += a.halfExtents[k] * std::abs(glm::dot(a.axes[k], axis));
            rb += b.halfExtents[k] * std::abs(glm::dot(b.axes[k], axis));
        }
        const float distance = glm::dot(between, axis);
        const float overlap = ra + rb - std::abs(distance);
        if (overlap < -margin) {
            return false;
        }
        // Face axes win ties over edge axes, so resting boxes get face normals.
        if (overlap * bias < best) {
            best = overlap * bias;
            // Turned to point from a to b, as the contact's normal requires.
            bestAxis = distance < 0 ? -axis : axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i) {
        if (!test(a.axes[i], 1.0f) || !test(b.axes[i], 1.0f)) {
            return std::nullopt;
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Vec3 cross = glm::cross(a.axes[i], b.axes[j]);
            const float length = glm::length(cross);
            // Nearly parallel edges give a cross product too short to normalise, and the face axes
            // already cover that direction.
            if (length > 1e-4f && !test(cross / length, 1.05f)) {
                return std::nullopt;
            }
        }
    }
    // The best overlap was scaled by the bias; recompute it along the chosen axis.
    float ra = 0;
    float rb = 0;
    for (int k = 0; k < 3; ++k) {
        ra += a.halfExtents[k] * std::abs(glm::dot(a.axes[k], bestAxis));
        rb += b.halfExtents[k] * std::abs(glm::dot(b.axes[k], bestAxis));
    }
    const float depth = ra + rb - std::abs(glm::dot(between, bestAxis));
    // A single representative point, midway between each box's nearest point to the other's
    // centre.
    const Vec3 point = (a.closestPoint(b.center) + b.closestPoint(a.center)) * 0.5f;
    return ShapeContact{bestAxis, depth, point};
}

std::optional<float> raySphere(const Ray& ray, Vec3 center, float radius) noexcept {
    const Vec3 m = ray.origin - center;
    const float b = glm::dot(m, ray.direction);
    const float c = glm::dot(m, m) - radius * radius;
    // The origin is outside and the ray heads away, so there is nothing ahead to meet.
    if (c > 0 && b > 0) {
        return std::nullopt;
    }
    const float discriminant = b * b - c;
    if (discriminant < 0) {
        return std::nullopt;
    }
    // The smaller root is the entry. A centre 5 ahead with radius 1 gives b = -5 and c = 24, so
    // the discriminant is 1 and t is 4. From inside the sphere this root is negative and counts as
    // no hit.
    const float t = -b - std::sqrt(discriminant);
    if (t < 0) {
        return std::nullopt;
    }
    return t;
}

// Slab test in the box's own axes: the ray is inside the box while it is between all three pairs
// of faces, so the latest entry and the earliest exit decide. Along one axis with half size 1, an
// origin at -3 and direction +1 enter at 2 and leave at 4.
std::optional<ShapeHit> rayBox(const Shape& box, const Ray& ray, float maxDistance) noexcept {
    float enter = -std::numeric_limits<float>::max();
    float leave = std::numeric_limits<float>::max();
    int enterAxis = -1;
    float enterSide = 1;
    for (int i = 0; i < 3; ++i) {
        const float origin = glm::dot(ray.origin - box.center, box.axes[i]);
        const float direction = glm::dot(ray.direction, box.axes[i]);
        const float h = box.halfExtents[i];
        // A ray running along this pair of faces never crosses them: it misses if it starts
        // outside them, and otherwise the axis sets no limit.
        if (std::abs(direction) < kEpsilon) {
            if (std::abs(origin) > h) {
                return std::nullopt;
            }
            continue;
        }
        float t1 = (-h - origin) / direction;
        float t2 = (h - origin) / direction;
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
            // The face that is entered looks back against the ray, so the normal's sign is
            // opposite to the direction's.
            enterSide = direction > 0 ? -1.0f : 1.0f;
        }
        leave = std::min(leave, t2);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    // A negative entry means the box is behind the origin or around it, and neither counts as a
    // hit.
    if (enterAxis < 0 || enter < 0 || enter > maxDistance) {
        return std::nullopt;
    }
    return ShapeHit{enter, box.axes[enterAxis] * enterSide};
}

std::optional<ShapeHit> rayRound(const Shape& round, const Ray& ray, float maxDistance) noexcept {
    if (glm::length(closestOnSegment(round.p0, round.p1, ray.origin) - ray.origin) < round.radius) {
        return std::nullopt; // starts inside
    }
    std::optional<ShapeHit> best;
    const auto consider = [&](float t, Vec3 normal) {
        if (t <= maxDistance && (!best || t < best->distance)) {
            best = ShapeHit{t, normal};
        }
    };
    // The spheres at both ends and the cylinder between them are tried separately. From outside,
    // the earliest hit is the entry into the whole, so consider keeps the smallest t. A sphere has
    // no cylinder part and is settled here.
    for (const Vec3 cap : {round.p0, round.p1}) {
        if (const auto t = raySphere(ray, cap, round.radius)) {
            consider(*t, glm::normalize(ray.GetPoint(*t) - cap));
        }
    }
    const Vec3 axis = round.p1 - round.p0;
    const float length = glm::length(axis);
    if (length > kEpsilon) {
        const Vec3 u = axis / length;
        const Vec3 m = ray.origin - round.p0;
        // Removing the parts along the axis leaves a ray against a circle, seen end on.
        const Vec3 dp = ray.direction - u * glm::dot(ray.direction, u);
        const Vec3 mp = m - u * glm::dot(m, u);
        const float a = glm::dot(dp, dp);
        // A ray parallel to the axis cannot enter through the side, and a is a divisor below.
        if (a > kEpsilon) {
            const float b = glm::dot(mp, dp);
            const float c = glm::dot(mp, mp) - round.radius * round.radius;
            const float discriminant = b * b - a * c;
            if (discriminant >= 0) {
                const float t = (-b - std::sqrt(discriminant)) / a;
                const Vec3 point = ray.GetPoint(t);
                const float along = glm::dot(point - round.p0, u);
                // The equation describes an endless cylinder, so hits beyond either end of the
                // segment are left to the end spheres.
                if (t >= 0 && along >= 0 && along <= length) {
                    consider(t, glm::normalize(point - (round.p0 + u * along)));
                }
            }
        }
    }
    return best;
}

} // namespace

Shape Shape::box(Vec3 center, Quat rotation, Vec3 halfExtents) noexcept {
    Shape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.axes[0] = rotation * kRight;
    shape.axes[1] = rotation * kUp;
    shape.axes[2] = rotation * kForward;
    // A negative half size would give closestPoint a clamp range whose lower end is above its
    // upper one.
    shape.halfExtents = glm::abs(halfExtents);
    return shape;
}

Shape Shape::round(Vec3 p0, Vec3 p1, float radius) noexcept {
    Shape shape;
    shape.kind = Kind::Round;
    shape.center = (p0 + p1) * 0.5f;
    shape.p0 = p0;
    shape.p1 = p1;
    shape.radius = std::abs(radius);
    return shape;
}

Aabb Shape::bounds() const noexcept {
    if (kind == Kind::Round) {
        const Vec3 r{radius, radius, radius};
        return {glm::min(p0, p1) - r, glm::max(p0, p1) + r};
    }
    Vec3 extent{0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        // Adds each axis's reach along the world axes: a cube of half size 0.5 turned 45 degrees
        // about Y reaches about 0.707 in X and Z.
        extent += glm::abs(axes[i]) * halfExtents[i];
    }
    return {center - extent, center + extent};
}

Aabb Shape::turningBounds() const noexcept {
    const Vec3 middle = kind == Kind::Round ? (p0 + p1) * 0.5f : center;
    // For a box this is half its diagonal: half sizes 1, 2 and 2 give 3.
    const float reach = kind == Kind::Round ? glm::length(p1 - p0) * 0.5f + radius : glm::length(halfExtents);
    return {middle - Vec3(reach), middle + Vec3(reach)};
}

Vec3 Shape::closestPoint(Vec3 point) const noexcept {
    if (kind == Kind::Round) {
        const Vec3 onSegment = closestOnSegment(p0, p1, point);
        const Vec3 d = point - onSegment;
        const float distance = glm::length(d);
        // A point on the segment has distance 0 and returns here as itself, so the division never
        // sees zero.
        return distance <= radius ? point : onSegment + d * (radius / distance);
    }
    Vec3 result = center;
    for (int i = 0; i < 3; ++i) {
        const float local = std::clamp(glm::dot(point - center, axes[i]), -halfExtents[i], halfExtents[i]);
        result += axes[i] * local;
    }
    return result;
}

std::optional<ShapeContact> shapeContact(const Shape& a, const Shape& b, float margin) noexcept {
    if (a.kind == Shape::Kind::Box && b.kind == Shape::Kind::Box) {
        return boxBox(a, b, margin);
    }
    if (a.kind == Shape::Kind::Round && b.kind == Shape::Kind::Round) {
        return roundRound(a, b, margin);
    }
    if (a.kind == Shape::Kind::Box) {
        return boxRound(a, b, margin);
    }
    // boxRound needs the box first, so the arguments are swapped and its normal negated to run
    // from a to b again.
    auto flipped = boxRound(b, a, margin);
    if (flipped) {
        flipped->normal = -flipped->normal;
    }
    return flipped;
}

std::optional<ShapeHit> shapeRaycast(const Shape& shape, const Ray& ray, float maxDistance) noexcept {
    return shape.kind == Shape::Kind::Box ? rayBox(shape, ray, maxDistance)
                                          : rayRound(shape, ray, maxDistance);
}

} // namespace furrow
