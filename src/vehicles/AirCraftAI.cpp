/*
 * Steers an aircraft through its take-off by watching which waypoint its follower has reached and
 * changing the follower's speed or path. Start() must fetch the follower before Update() does
 * anything. The two button handlers mostly set flags that Update() reads on later frames, while
 * the once flags keep each waypoint's step from running twice. A wall contact sets a flag too,
 * which ends the speeding up and starts a slow loss of speed.
 */
#include "vehicles/AirCraftAI.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/path/WaypointFollower.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Instantiate.h"
#include "task/Tags.h"
#include "task/TaskReport.h"
#include "vehicles/FlightSpeed.h"

namespace furrow {

FURROW_REGISTER(AirCraftAI)

namespace {
constexpr int kHoldingPoint = 6;
constexpr int kTakeOffShown = 10;
constexpr int kRunwayEnd = 12;
constexpr int kClimbed = 19;
constexpr float kTaxiSpeed = 5;
// Added once per frame: from the taxi speed of 5 to the default takeOffSpeed of 10 takes about 100
// frames, so the time needed depends on the frame rate.
constexpr float kRunwayAcceleration = 0.05f;
constexpr float kSlowingAfterHit = 0.01f;
} // namespace

void AirCraftAI::declare(ClassBuilder<AirCraftAI>& c) {
    c.fields<&AirCraftAI::EngineBtn, &AirCraftAI::takeOffBtn, &AirCraftAI::myMove, &AirCraftAI::pathName2,
             &AirCraftAI::myAnim, &AirCraftAI::takeOffSpeed, &AirCraftAI::wall, &AirCraftAI::explosion,
             &AirCraftAI::once_1, &AirCraftAI::once_2, &AirCraftAI::once_4, &AirCraftAI::movingForward,
             &AirCraftAI::takeoff, &AirCraftAI::hit, &AirCraftAI::speedIncrement, &AirCraftAI::once_5>()
        .methods<&AirCraftAI::OnStartEngine, &AirCraftAI::OnTakeOff>();
}

void AirCraftAI::Start() {
    myMove = GetComponent<WaypointFollower>();
    myAnim = GetComponent<Animator>();
    // Called only for the error line that an unset field gives; Update() then returns quietly
    // without a follower, and the animator is tested at each use.
    static_cast<void>(required<&AirCraftAI::myMove>());
    static_cast<void>(required<&AirCraftAI::myAnim>());
}

void AirCraftAI::Update() {
    WaypointFollower* follower = myMove.get();
    if (follower == nullptr) {
        return;
    }
    if (!once_1 && reachedWaypoint(*follower, kHoldingPoint)) {
        // Without this latch a repeated stop could set the speed back to 0 after the engine button
        // had started the aircraft.
        once_1 = true;
        follower->ChangeSpeed(0);
        if (GameObject* button = required<&AirCraftAI::EngineBtn>()) {
            button->SetActive(true);
        }
        if (Animator* propellers = myAnim.get()) {
            propellers->speed = 0;
        }
    }
    // The limit is tested before the step, so the last step may pass it slightly, as from 9.98 to
    // 10.03. Pressing take-off ends the speeding up at whatever speed has been reached.
    if (movingForward && !takeoff && !hit && follower->speed < takeOffSpeed) {
        changeSpeedBy(*follower, kRunwayAcceleration);
    }
    if (!once_2 && reachedWaypoint(*follower, kTakeOffShown)) {
        once_2 = true;
        if (GameObject* button = required<&AirCraftAI::takeOffBtn>()) {
            button->SetActive(true);
        }
    }
    if (!once_4 && !takeoff && reachedWaypoint(*follower, kRunwayEnd)) {
        once_4 = true;
        follower->SetPath(pathName2);
        if (GameObject* button = required<&AirCraftAI::takeOffBtn>()) {
            button->SetActive(false);
        }
    }
    if (!once_5 && reachedWaypoint(*follower, kClimbed)) {
        once_5 = true;
    }
    // The run-up above excludes a hit aircraft; otherwise the two steps would add up to a gain of
    // 0.04 a frame below takeOffSpeed.
    if (hit) {
        changeSpeedBy(*follower, -kSlowingAfterHit);
    }
}

void AirCraftAI::OnStartEngine() {
    if (WaypointFollower* follower = required<&AirCraftAI::myMove>()) {
        follower->ChangeSpeed(kTaxiSpeed);
    }
    movingForward = true;
    if (GameObject* volume = required<&AirCraftAI::wall>()) {
        volume->SetActive(true);
    }
    if (GameObject* button = required<&AirCraftAI::EngineBtn>()) {
        button->SetActive(false);
    }
    if (Animator* propellers = myAnim.get()) {
        propellers->speed = 1;
    }
}

void AirCraftAI::OnTakeOff() {
    // This flag is what keeps the aircraft on its path at waypoint 12. Set after the switch, it
    // does not bring the first path back.
    takeoff = true;
    if (GameObject* button = required<&AirCraftAI::takeOffBtn>()) {
        button->SetActive(true);
    }
}

void AirCraftAI::OnTriggerEnter(Collider* other) {
    GameObject& volume = other->gameObject();
    if (hit || !volume.CompareTag(tags::Wall)) {
        return;
    }
    volume.SetActive(false);
    // An unset explosion skips just the effect; the hit and the lost level below still follow.
    if (GameObject* effect = required<&AirCraftAI::explosion>()) {
        Instantiate(*effect, transform().position(), Quat{1, 0, 0, 0});
    }
    hit = true;
    LevelManager::GameOver();
}

} // namespace furrow
