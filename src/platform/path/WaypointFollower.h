#pragma once
// Moves its object along a named path of the path table at `speed` units per second of scaled
// time, one frame's distance per Update. Following starts when the component starts and again
// whenever it is enabled after it finished; disabling pauses it. Reaching a waypoint makes it the
// current one and fires the events bound to it, once per arrival.
//
// Without `moveToPath` the object is put on waypoint 0 at once (which counts as reaching it);
// with it, the object first travels from where it is to waypoint 0 (current waypoint -1 until
// then). At the last waypoint it stops, or with `loop` goes on to waypoint 0. A speed of zero or
// below holds it where it is.

#include "platform/core/Declare.h"
#include "platform/core/Event.h"

#include <string>
#include <vector>

namespace furrow {

/// Calls bound to one waypoint: an event list, and a method called by name on the follower's
/// object (with the waypoint index, which also reaches a method without a parameter).
struct WaypointEvent {
    static constexpr std::string_view recordName = "WaypointEvent";
    int waypoint = 0;
    EventList onReached;
    std::string message;

    static void declare(RecordBuilder<WaypointEvent>& r) {
        r.fields<&WaypointEvent::waypoint, &WaypointEvent::onReached, &WaypointEvent::message>();
    }
};

class WaypointFollower : public Behaviour {
    FURROW_CLASS(WaypointFollower, Behaviour)

    std::string pathName;
    float speed = 5;
    bool loop = false;
    bool moveToPath = false;
    /// Turn the object to face the waypoint it is heading for.
    bool orientToPath = true;
    std::vector<WaypointEvent> events;
    /// Each arrival at a waypoint, with its index, after the waypoint's own events:
    /// `const int reached = co_await follower.arrived;`
    Event<int> arrived;

    /// The waypoint reached last on the current path; -1 before the first.
    [[nodiscard]] int currentPoint() const noexcept { return currentPoint_; }
    /// On a path and not at its end.
    [[nodiscard]] bool isMoving() const noexcept { return moving_; }
    [[nodiscard]] const std::string& currentPath() const noexcept { return currentPath_; }

    void ChangeSpeed(float value);
    /// Switches to the path `name` of the path table and starts along it; an unknown name logs one
    /// error and leaves the follower on its path.
    void SetPath(std::string name);
    /// Leaves the path: the object stays where it is.
    void Stop();

    void Start() override;
    void OnEnable() override;
    void Update() override;

    static void declare(ClassBuilder<WaypointFollower>& c) {
        c.fields<&WaypointFollower::pathName, &WaypointFollower::speed, &WaypointFollower::loop,
                 &WaypointFollower::moveToPath, &WaypointFollower::orientToPath, &WaypointFollower::events>()
            .methods<&WaypointFollower::ChangeSpeed, &WaypointFollower::SetPath, &WaypointFollower::Stop>();
    }

private:
    bool begin(const std::string& name);
    void beginSegment(Vec3 from, int toIndex);
    void arrive(int index);
    void place(Vec3 position);

    std::vector<Vec3, SceneAllocator<Vec3>> points_; // read every frame: kept beside the follower
    std::string currentPath_;
    Vec3 from_{0, 0, 0};
    int toIndex_ = 0;
    double segmentLength_ = 0;
    double progress_ = 0;
    int currentPoint_ = -1;
    std::uint64_t pathGeneration_ = 0;
    bool moving_ = false;
    bool started_ = false;
};

} // namespace furrow
