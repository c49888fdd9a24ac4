/*
 * Plays the machine as one coroutine, Moments, that waits in turn for the animation to stop and
 * for the player to act. OnAnimationEvent sets the speed to 0 and wakes it; it then asks for four
 * touches through TouchOf and two fills through the derived class's Fill. The player's action
 * comes in through Update or OnFillBtn, adds one to counter and sets the speed back to animSpeed.
 * activeTouch and fillAsked_ are the gates that decide whether an action counts.
 */
#include "stations/OilRefiningMoments.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ParticleSystem.h"
#include "platform/tween/TweenComponent.h"
#include "task/Tags.h"
#include "task/TaskReport.h"

#include <array>

namespace furrow {

FURROW_REGISTER(OilRefiningMoments)

namespace {

void setAnimationSpeed(const Component& station, float speed) {
    if (Animator* animator = station.GetComponent<Animator>()) {
        animator->speed = speed;
    }
}

void highlight(GameObject& part, bool play) {
    if (TweenComponent* tween = part.GetComponent<TweenComponent>()) {
        // Paused rather than killed, so that a part asked for twice, such as a fill handle, can be
        // highlighted again.
        play ? tween->DOPlay() : tween->DOPause();
    }
}

void setTouchable(GameObject& part, bool on) {
    if (BoxCollider* box = part.GetComponent<BoxCollider>()) {
        box->setEnabled(on);
    }
}

} // namespace

void OilRefiningMoments::declare(ClassBuilder<OilRefiningMoments>& c) {
    c.methods<&OilRefiningMoments::OnAnimationEvent, &OilRefiningMoments::OnFillBtn,
              &OilRefiningMoments::GamePlay>();
}

void OilRefiningMoments::Start() {
    setAnimationSpeed(*this, animSpeed);
    StartCoroutine(Moments());
}

Routine OilRefiningMoments::Moments() {
    const std::array parts{required<&OilRefiningMoments::filler1>(), required<&OilRefiningMoments::filler2>(),
                           required<&OilRefiningMoments::needle>(), required<&OilRefiningMoments::filler3>()};
    for (GameObject* part : parts) {
        co_await moment_;
        co_await TouchOf(part);
    }
    for (int fill = 0; fill < 2; ++fill) {
        co_await moment_;
        co_await Fill();
    }
    co_await moment_;
    GamePlay();
}

void OilRefiningMoments::OnAnimationEvent() {
    // Speed 0 holds the animation at its current frame, so resume continues from there instead of
    // starting over.
    setAnimationSpeed(*this, 0);
    moment_.invoke();
}

Routine OilRefiningMoments::TouchOf(GameObject* part) {
    if (part == nullptr) {
        co_return; // the part is missing: the animation stays stopped
    }
    highlight(*part, true);
    activeTouch = true;
    // Touches on the other parts change nothing.
    for (GameObject* touched = nullptr; touched != part;) {
        touched = co_await touched_;
    }
    activeTouch = false;
    // The four parts bring the count to 4 and the two fills to 6.
    ++counter;
    resume();
    highlight(*part, false);
    setTouchable(*part, false);
    picking_.grab(*part);
}

Routine OilRefiningMoments::FillPress() {
    fillAsked_ = true;
    co_await filled_;
}

void OilRefiningMoments::OnFillBtn() {
    if (!fillAsked_) {
        return;
    }
    // Cleared before anything else happens, so a second quick press isn't counted; the next
    // FillPress opens the gate again.
    fillAsked_ = false;
    ++counter;
    resume();
    if (ParticleSystem* foam = required<&OilRefiningMoments::soapParticles_1>()) {
        foam->emission.enabled = true;
    }
    filled_.invoke();
}

void OilRefiningMoments::resume() {
    setAnimationSpeed(*this, animSpeed);
}

void OilRefiningMoments::Update() {
    if (!activeTouch || !picking_.triggered(PickTrigger::MouseDown)) {
        return;
    }
    GameObject* picked = picking_.pick();
    if (picked != nullptr && picked->CompareTag(tags::PickMe)) {
        touched_.invoke(picked);
    }
}

void OilRefiningMoments::GamePlay() {
    if (LevelManager* manager = gameManagerInstance(*this)) {
        manager->Game_Play();
    }
}

} // namespace furrow
