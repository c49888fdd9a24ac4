/*
 * Halts a waypoint follower at a stop, lets a second character react, and sends the follower on
 * after a delay. OnStop zeroes the speed and schedules OnStartMove, which restores the speed and
 * ends the reaction; both work through the same three helpers. Each helper resolves its reference
 * at the moment of the call and logs an error when it is empty, so one missing part does not keep
 * the others from working.
 */
#include "ambient/WayPointAnimations.h"

#include "ambient/CitizenAnimControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/path/WaypointFollower.h"

namespace furrow {

FURROW_REGISTER(WayPointAnimations)

void WayPointAnimations::declare(ClassBuilder<WayPointAnimations>& c) {
    c.field<&WayPointAnimations::myMove>("myMove")
        .field<&WayPointAnimations::otherAnim>("otherAnim")
        .field<&WayPointAnimations::otherAnimparameter>("otherAnimparameter")
        .field<&WayPointAnimations::myAnimator>("myAnimator")
        .field<&WayPointAnimations::invokeTime>("invokeTime")
        .field<&WayPointAnimations::splineSpeed>("splineSpeed")
        .method<&WayPointAnimations::OnStop>("OnStop")
        .method<&WayPointAnimations::OnStartMove>("OnStartMove")
        .method<&WayPointAnimations::OnAnimationTrue>("OnAnimationTrue")
        .method<&WayPointAnimations::OnAnimationFalse>("OnAnimationFalse");
}

void WayPointAnimations::Awake() {
    // Replaces whatever reference the two fields held until now, so only components of this same
    // object are driven.
    myMove = GetComponent<WaypointFollower>();
    myAnimator = GetComponent<Animator>();
}

void WayPointAnimations::OnStop() {
    setSpeed(0);
    // The delayed call names its target by string, so renaming OnStartMove means changing this
    // text and the registration in declare as well.
    Invoke("OnStartMove", invokeTime);
    // The walk animation goes on while it stands: the stop shows no animation of its own.
    showWalking();
    setOther(true);
}

void WayPointAnimations::OnStartMove() {
    setSpeed(splineSpeed);
    setOther(false);
    showWalking();
}

void WayPointAnimations::setSpeed(float speed) {
    if (WaypointFollower* follower = myMove.get()) {
        follower->ChangeSpeed(speed);
    } else {
        engine().error("WayPointAnimations on {}: no WaypointFollower on the object", gameObject().path());
    }
}

void WayPointAnimations::showWalking() {
    if (Animator* animator = myAnimator.get()) {
        animator->SetInteger(kCitizenAnim, kCitizenWalking);
    } else {
        engine().error("WayPointAnimations on {}: no Animator on the object", gameObject().path());
    }
}

void WayPointAnimations::setOther(bool reacting) {
    if (Animator* other = otherAnim.get()) {
        other->SetBool(otherAnimparameter, reacting);
    } else {
        engine().error("WayPointAnimations on {}: otherAnim is not set", gameObject().path());
    }
}

} // namespace furrow
