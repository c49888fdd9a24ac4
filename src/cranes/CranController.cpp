/*
 * Moves a tower crane's three parts in small steps from a set of stored commands. In each physics
 * step selectCommand turns the axes into StateRotatPart, StateScroll and DownUpStat, then slew,
 * moveTrolley and changeRope carry them out in that order. The rope depends on the trolley: a
 * trolley refused at its limit skips the rope for that step. Lengthening may also be held back by
 * `stopMove` until the coroutine WaitToTrue clears it.
 */
#include "cranes/CranController.h"

#include "cranes/CraneMotion.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace furrow {

FURROW_REGISTER(CranController)

namespace {

constexpr float kThreshold = 0.5f; // an axis commands only beyond half deflection
// Slewing and rope go by the step, the trolley by time. At 50 steps a second that is 20 degrees
// and 5 units of rope per second; another physics rate changes these two but not the trolley
// speed.
constexpr float kSlewStep = 0.4f;  // degrees per physics step
constexpr float kSlewWrap = 260;   // angles above this are read as negative
constexpr float kTrolleySpeed = 5; // world units per second
constexpr float kRopeStep = 0.1f;  // rope length per physics step
constexpr float kHoldSeconds = 2;  // how long `stopMove` holds the rope once tried

} // namespace

void CranController::declare(ClassBuilder<CranController>& c) {
    c.field<&CranController::myUi>()
        .field<&CranController::rotatPart>(FieldFlags::Required)
        .field<&CranController::scrollPart>(FieldFlags::Required)
        .field<&CranController::rope>(FieldFlags::Required)
        .fields<&CranController::minRotatePart, &CranController::maxRotatePart, &CranController::minScroll,
                &CranController::maxScroll, &CranController::maxRope, &CranController::minRope,
                &CranController::StateRotatPart, &CranController::StateScroll, &CranController::stopMove,
                &CranController::rotAngle, &CranController::yAxis, &CranController::DownUpStat,
                &CranController::boomAngle, &CranController::moveDown, &CranController::moveUp>()
        .methods<&CranController::DownPointerDown, &CranController::DownPointerUp,
                 &CranController::UpPointerDown, &CranController::UpPointerUp, &CranController::WaitToTrue>();
}

void CranController::Start() {
    if (GameObject* panel = required<&CranController::myUi>()) {
        panel->SetActive(true);
    }
    // Missing machine parts are named once here; their motions are left out.
    static_cast<void>(required<&CranController::rotatPart>());
    static_cast<void>(required<&CranController::scrollPart>());
    static_cast<void>(required<&CranController::rope>());
}

void CranController::FixedUpdate() {
    selectCommand();
    slew();
    if (moveTrolley()) {
        changeRope();
    }
}

// The first matching axis wins and the others are not looked at in that step, so their commands
// stay. With the trolley running from a vertical 0.8, a horizontal 0.9 adds slewing while
// StateScroll remains 1; both end when no axis is above half. A deflection of exactly 0.5 commands
// nothing.
void CranController::selectCommand() {
    const float horizontal = Input::GetAxis("Horizontal");
    const float vertical = Input::GetAxis("Vertical");
    if (horizontal > kThreshold) {
        StateRotatPart = -1;
    } else if (horizontal < -kThreshold) {
        StateRotatPart = 1;
    } else if (vertical > kThreshold) {
        StateScroll = 1;
    } else if (vertical < -kThreshold) {
        StateScroll = -1;
    } else if (Input::GetAxis("Fire1") > kThreshold) {
        DownUpStat = 1;
    } else if (Input::GetAxis("Fire2") > kThreshold) {
        DownUpStat = -1;
    } else {
        StateRotatPart = 0;
        StateScroll = 0;
        DownUpStat = 0;
    }
}

void CranController::slew() {
    Transform* part = rotatPart.get();
    if (part == nullptr || StateRotatPart == 0) {
        return;
    }
    // Brings the angle into the range the limits are written in: 300 is read as -60, while 200
    // stays 200.
    rotAngle = readAngle(part->localEulerAngles().y, kSlewWrap);
    turnWithin(*part, kUp, kSlewStep, StateRotatPart, rotAngle, minRotatePart, maxRotatePart);
}

bool CranController::moveTrolley() {
    Transform* trolley = scrollPart.get();
    if (trolley == nullptr) {
        // Without a trolley nothing can be at a limit, so the rope stays usable.
        return true;
    }
    const float along = trolley->localPosition().z;
    // At a step of 0.02 seconds this is 0.1 units. The limit is tested before the move, so with
    // maxScroll 20 a trolley at 19.95 still goes to 20.05 and is refused in the next step.
    const Vec3 run = kForward * engine().clock().deltaTime() * kTrolleySpeed;
    if (StateScroll == -1) {
        if (along <= minScroll) {
            return false;
        }
        trolley->Translate(-run);
    } else if (StateScroll == 1) {
        if (along >= maxScroll) {
            return false;
        }
        trolley->Translate(run);
    }
    return true;
}

// The hold concerns lengthening alone; shortening passes even while `stopMove` is set. A held step
// returns before stepRope, so the rope length stays as it is.
void CranController::changeRope() {
    if (DownUpStat == -1 && stopMove) {
        // One release of the hold, started by the first try; later tries wait for it.
        if (!engine().scheduler().isRunning(releasingHold_)) {
            releasingHold_ = StartCoroutine(WaitToTrue());
        }
        return;
    }
    if (stepRope(yAxis, DownUpStat, {kRopeStep, minRope, maxRope})) {
        setRopeLength(rope.get(), yAxis);
    }
}

void CranController::DownPointerDown() {
    DownUpStat = 1;
}

void CranController::DownPointerUp() {
    DownUpStat = 0;
}

void CranController::UpPointerDown() {
    DownUpStat = -1;
}

void CranController::UpPointerUp() {
    DownUpStat = 0;
}

Routine CranController::WaitToTrue() {
    co_await WaitForSeconds{kHoldSeconds};
    // Nothing in this class sets the hold again, so after this the rope lengthens freely within
    // its limits.
    stopMove = false;
}

} // namespace furrow
