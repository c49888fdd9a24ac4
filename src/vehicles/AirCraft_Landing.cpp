/*
 * Runs an aircraft's landing as a choice between two outcomes: the button pressed in time starts
 * braking on the current path, and otherwise Update() moves the follower onto a second path.
 * Start() fetches the follower, without which Update() does nothing. The button handler touches no
 * speed itself but sets flags that Update() acts on in each later frame.
 */
#include "vehicles/AirCraft_Landing.h"

#include "platform/core/Engine.h"
#include "platform/path/WaypointFollower.h"
#include "platform/physics/Collider.h"
#include "task/Tags.h"
#include "task/TaskReport.h"
#include "vehicles/FlightSpeed.h"

namespace furrow {

FURROW_REGISTER(AirCraft_Landing)

namespace {
constexpr int kLandingShown = 1;
constexpr int kLastCall = 3;
constexpr int kStandstill = 12;
constexpr float kGoAroundSlowing = 0.005f;
constexpr float kBraking = 0.2f;
} // namespace

void AirCraft_Landing::declare(ClassBuilder<AirCraft_Landing>& c) {
    c.fields<&AirCraft_Landing::LandingBtn, &AirCraft_Landing::myMove, &AirCraft_Landing::pathName2,
             &AirCraft_Landing::once_2, &AirCraft_Landing::once_4, &AirCraft_Landing::once_3,
             &AirCraft_Landing::movingForward, &AirCraft_Landing::landing, &AirCraft_Landing::hit,
             &AirCraft_Landing::landingSpeed, &AirCraft_Landing::speedIncrement, &AirCraft_Landing::once_5>()
        .methods<&AirCraft_Landing::OnLanding>();
}

void AirCraft_Landing::Start() {
    myMove = GetComponent<WaypointFollower>();
    static_cast<void>(required<&AirCraft_Landing::myMove>());
}

void AirCraft_Landing::Update() {
    WaypointFollower* follower = myMove.get();
    if (follower == nullptr) {
        return;
    }
    if (!once_2 && reachedWaypoint(*follower, kLandingShown)) {
        once_2 = true;
        if (GameObject* button = required<&AirCraft_Landing::LandingBtn>()) {
            button->SetActive(true);
        }
    }
    // movingForward means that the outcome is settled. A press at waypoint 2 sets it, so waypoint
    // 3 no longer switches the path and the braking branch runs instead.
    if (!movingForward && reachedWaypoint(*follower, kLastCall)) {
        movingForward = true;
        // Happens a single time, as movingForward now closes this branch; the speed drops by 0.005
        // in all, not per frame.
        changeSpeedBy(*follower, -kGoAroundSlowing);
        follower->SetPath(pathName2);
        // Hidden because OnLanding() does not check for a missed landing: a late press would start
        // the braking on the second path.
        if (GameObject* button = required<&AirCraft_Landing::LandingBtn>()) {
            button->SetActive(false);
        }
    } else if (landing && once_3) {
        // From a speed of 10 this takes about 50 frames to reach 0.
        changeSpeedBy(*follower, -kBraking);
    }
    // Does not ask which path is being flown, so it stops the aircraft after a missed landing as
    // well.
    if (!once_4 && reachedWaypoint(*follower, kStandstill)) {
        once_4 = true;
        follower->ChangeSpeed(0);
    }
}

void AirCraft_Landing::OnLanding() {
    movingForward = true;
    once_3 = true;
    landing = true;
    if (GameObject* button = required<&AirCraft_Landing::LandingBtn>()) {
        button->SetActive(true);
    }
}

void AirCraft_Landing::OnTriggerEnter(Collider* other) {
    GameObject& volume = other->gameObject();
    if (hit || !volume.CompareTag(tags::Wall)) {
        return;
    }
    volume.SetActive(false);
    // Read only by the guard above, to ignore further walls; the contact changes neither speed nor
    // path.
    hit = true;
    LevelManager::GameOver();
}

} // namespace furrow
