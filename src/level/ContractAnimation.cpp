/*
 * Plays a timed camera flight as one coroutine started from Start. Flight owns the timetable and
 * calls flyTo for each camera leg, wakeActors during the first leg and report at the end. The
 * waits run beside the tweens and do not depend on them, so a leg's length and the wait after it
 * must be changed together.
 */
#include "level/ContractAnimation.h"

#include "level/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"
#include "task/SetActive.h"
#include "task/TaskReport.h"

#include <array>

namespace furrow {

FURROW_REGISTER(ContractAnimation)

namespace {
/// The children of `actors` whose animations start during the flight; the third one stays still.
constexpr std::array<int, 3> kWakingActors{0, 1, 3};
} // namespace

void ContractAnimation::declare(ClassBuilder<ContractAnimation>& c) {
    c.fields<&ContractAnimation::actors>()
        .field<&ContractAnimation::myCam>(FieldFlags::Required)
        .fields<&ContractAnimation::myCamPos, &ContractAnimation::highlighted_1,
                &ContractAnimation::highlighted_2>();
}

void ContractAnimation::Start() {
    // Zero seconds makes this a cut to the opening pose, not a glide.
    flyTo(0, 0);
    StartCoroutine(Flight());
}

Routine ContractAnimation::Flight() {
    // Runs from 0 to 4 s; the actors wake at 2 s, halfway through, and the next leg starts at 5 s.
    flyTo(1, 4);
    co_await WaitForSeconds{2};
    wakeActors();
    co_await WaitForSeconds{3};
    flyTo(2, 3);
    co_await WaitForSeconds{6};
    // Starts at 11 s and ends at 17 s, just as the highlights appear.
    flyTo(3, 6, true);
    co_await WaitForSeconds{6};
    setActive<&ContractAnimation::highlighted_1>(*this, true);
    setActive<&ContractAnimation::highlighted_2>(*this, true);
    co_await WaitForSeconds{4};
    report();
}

void ContractAnimation::flyTo(std::size_t index, float seconds, bool easeInOutSine) {
    GameObject* camera = required<&ContractAnimation::myCam>();
    Transform* pose = required<&ContractAnimation::myCamPos>(index);
    if (camera == nullptr || pose == nullptr) {
        return;
    }
    Tween move = tweens(*this).moveTo(camera->transform(), pose->position(), seconds);
    // Only the position gets this easing; the rotation below keeps the tween default.
    if (easeInOutSine) {
        move.setEase(Ease::InOutSine);
    }
    // Position is taken in world space but rotation as local angles, so the camera faces as the
    // pose does when their parents are turned alike.
    tweens(*this).localRotateTo(camera->transform(), pose->localEulerAngles(), seconds);
}

void ContractAnimation::wakeActors() {
    GameObject* group = required<&ContractAnimation::actors>();
    if (group == nullptr) {
        return;
    }
    for (const int child : kWakingActors) {
        Transform* actor =
            child < group->transform().childCount() ? group->transform().GetChild(child) : nullptr;
        Animator* animator = actor != nullptr ? actor->GetComponent<Animator>() : nullptr;
        if (animator == nullptr) {
            // A failed child is reported and skipped, so the others still wake: with three
            // children, 0 and 1 start and 3 gives the error.
            engine().error("ContractAnimation on '{}': actors has no child {} with an Animator",
                           gameObject().path(), child);
            continue;
        }
        animator->setEnabled(true);
    }
}

void ContractAnimation::report() {
    if (LevelManager* manager = gameManagerByTag(*this)) {
        manager->Game_Play();
    }
}

} // namespace furrow
