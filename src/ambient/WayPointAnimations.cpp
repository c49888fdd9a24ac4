/*
 * Two short sequences share three helpers: a stop sets the follower's speed to 0 and schedules the
 * restart by name, and the restart gives the speed back. A missing follower or animator costs an
 * error line on each call, and the remaining steps still run.
 */
#include "ambient/WayPointAnimations.h"

#include "ambient/CitizenAnimControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/path/WaypointFollower.h"

namespace furrow {

FURROW_REGISTER(WayPointAnimations)

void WayPointAnimations::declare(ClassBuilder<WayPointAnimations>& c) {
    c.fields<&WayPointAnimations::myMove, &WayPointAnimations::otherAnim,
             &WayPointAnimations::otherAnimparameter, &WayPointAnimations::myAnimator,
             &WayPointAnimations::invokeTime, &WayPointAnimations::splineSpeed>()
        .methods<&WayPointAnimations::OnStop, &WayPointAnimations::OnStartMove,
                 &WayPointAnimations::OnAnimationTrue, &WayPointAnimations::OnAnimationFalse>();
}

void WayPointAnimations::Awake() {
    // Both lookups are kept for the component's life, so a follower or animator added to the
    // object later is not picked up.
    myMove = GetComponent<WaypointFollower>();
    myAnimator = GetComponent<Animator>();
}

void WayPointAnimations::OnStop() {
    setSpeed(0);
    // The name is a string that must match the method listed in declare. With the defaults the
    // walker stands for 3 seconds and then leaves at speed 2.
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
        engine().error("WayPointAnimations on '{}': no WaypointFollower on the object", gameObject().path());
    }
}

void WayPointAnimations::showWalking() {
    if (Animator* animator = myAnimator.get()) {
        animator->SetInteger(kCitizenAnim, kCitizenWalking);
    } else {
        engine().error("WayPointAnimations on '{}': no Animator on the object", gameObject().path());
    }
}

void WayPointAnimations::setOther(bool reacting) {
    // Without the second animator only the reaction is skipped; the walker's own speed and
    // animation do not depend on it.
    if (Animator* other = required<&WayPointAnimations::otherAnim>()) {
        other->SetBool(otherAnimparameter, reacting);
    }
}

} // namespace furrow
