/*
 * Tests waypoint progress and clamps speed changes: a speed of 3 changed by -5 becomes 0, not -2.
 */
#include "vehicles/FlightSpeed.h"

#include "platform/path/WaypointFollower.h"

#include <algorithm>

namespace furrow {

bool reachedWaypoint(const WaypointFollower& follower, int index) noexcept {
    return follower.currentPoint() >= index;
}

void changeSpeedBy(WaypointFollower& follower, float change) {
    follower.ChangeSpeed(std::max(0.0f, follower.speed + change));
}

} // namespace furrow
