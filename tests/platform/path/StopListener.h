#pragma once
// Stands in for a game component whose method a waypoint event calls by name.

#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/path/WaypointFollower.h"

namespace furrow {

class StopListener : public Behaviour {
    FURROW_CLASS(StopListener, Behaviour)
    int stops = 0;
    float stoppedAt = -1;
    int pointAtStop = -2;
    void OnStop() {
        ++stops;
        stoppedAt = engine().clock().time();
        pointAtStop = GetComponent<WaypointFollower>()->currentPoint();
    }
    static void declare(ClassBuilder<StopListener>& c) { c.methods<&StopListener::OnStop>(); }
};

} // namespace furrow
