#pragma once
// The take-off of an aircraft that flies along waypoint paths (its WaypointFollower). It taxis to
// the holding point (waypoint 6) and stops; the engine button starts it and it speeds up along the
// runway; from waypoint 10 the take-off button is shown, and unless it was pressed by waypoint 12
// the aircraft is switched onto the path of the failed take-off. Running into a "Wall" volume
// makes one explosion and ends the level as lost. Speeds change per frame and never go below 0.

#include "platform/core/Declare.h"

#include <string>

namespace furrow {

class Animator;
class WaypointFollower;

class AirCraftAI final : public Behaviour {
    FURROW_CLASS(AirCraftAI, Behaviour)
    static void declare(ClassBuilder<AirCraftAI>& c);

    Ref<GameObject> EngineBtn;
    Ref<GameObject> takeOffBtn;
    /// The follower on this object, fetched at start.
    Ref<WaypointFollower> myMove;
    /// The path taken when the take-off is missed.
    std::string pathName2;
    /// This object's animator (the propellers), fetched at start.
    Ref<Animator> myAnim;
    /// The runway run speeds up to this.
    float takeOffSpeed = 10;
    /// A "Wall" volume switched on when the engine starts.
    Ref<GameObject> wall;
    Ref<GameObject> explosion;
    bool once_1 = false;
    bool once_2 = false;
    bool once_4 = false;
    bool movingForward = false;
    bool takeoff = false;
    bool hit = false;
    // Declared for the scenes that set them: nothing reads them.
    float speedIncrement = 0.001f;
    /// Set once the path reaches waypoint 19.
    bool once_5 = false;

    void OnStartEngine();
    void OnTakeOff();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
};

} // namespace furrow
