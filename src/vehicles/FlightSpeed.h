#pragma once
// What the aircraft components share about their waypoint follower: the waypoint reached counts
// even when the follower passed it and more within one frame, and speeds never go below 0.

#include <string_view>

namespace furrow {

class WaypointFollower;

/// True when the follower has reached waypoint `index` (or one past it) of its current path.
[[nodiscard]] bool reachedWaypoint(const WaypointFollower& follower, int index) noexcept;
/// Adds `change` to the follower's speed, stopping at 0.
void changeSpeedBy(WaypointFollower& follower, float change);

} // namespace furrow
