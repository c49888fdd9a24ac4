#pragma once
// A waypoint walker that pauses at its stops: the follower's stop event calls OnStop, which holds
// the follower for `invokeTime` seconds while a second character reacts (its bool parameter
// `otherAnimparameter` is set), then OnStartMove sends it on at `splineSpeed`.
//
// The follower and animator of its own object are taken when the component wakes, before any
// follower starts: a follower placed on waypoint 0 at its start already reports that stop.

#include "platform/core/Declare.h"

#include <string>

namespace furrow {

class Animator;
class WaypointFollower;

class WayPointAnimations final : public Behaviour {
    FURROW_CLASS(WayPointAnimations, Behaviour)
    static void declare(ClassBuilder<WayPointAnimations>& c);

    Ref<WaypointFollower> myMove;
    Ref<Animator> otherAnim;
    std::string otherAnimparameter;
    Ref<Animator> myAnimator;
    float invokeTime = 3;
    float splineSpeed = 2;

    void OnStop();
    void OnStartMove();
    void OnAnimationTrue() { setOther(true); }
    void OnAnimationFalse() { setOther(false); }

    void Awake() override;

private:
    void setOther(bool reacting);
    void setSpeed(float speed);
    void showWalking();
};

} // namespace furrow
