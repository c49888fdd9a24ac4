#pragma once
// The landing of an aircraft that flies along waypoint paths (its WaypointFollower). The landing
// button is shown at waypoint 1; pressed, the aircraft brakes hard (0.2 a frame, down to 0) and
// stays on its path; not pressed by waypoint 3, it is switched onto the second path. At waypoint
// 12 it stops. Running into a "Wall" volume ends the level as lost.

#include "platform/core/Declare.h"

#include <string>

namespace furrow {

class WaypointFollower;

class AirCraft_Landing final : public Behaviour {
    FURROW_CLASS(AirCraft_Landing, Behaviour)
    static void declare(ClassBuilder<AirCraft_Landing>& c);

    Ref<GameObject> LandingBtn;
    /// The follower on this object, fetched at start.
    Ref<WaypointFollower> myMove;
    /// The path taken when the landing is not started by waypoint 3.
    std::string pathName2;
    bool once_2 = false;
    bool once_4 = false;
    /// Set by the landing button.
    bool once_3 = false;
    /// The landing button was pressed or the path was switched.
    bool movingForward = false;
    bool landing = false;
    bool hit = false;
    // Declared for the scenes that set them: nothing reads them.
    float landingSpeed = 10;
    float speedIncrement = 0.001f;
    bool once_5 = false;

    void OnLanding();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
};

} // namespace furrow
