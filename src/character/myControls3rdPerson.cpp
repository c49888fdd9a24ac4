/*
 * Drives a worker's task from calls made by other components and from two on-screen axes. Steps of
 * the task come in through OnProgressBar or MsgFromParticleCol and meet in addProgress, which
 * fills the bar and, at the target, calls GamePlay to tell the level manager. Picks, kicks and
 * drag changes finish later, through a coroutine wait or an Invoke by method name. Separately,
 * FixedUpdate turns the axes into StateBody and StateLBow, and turnBody and tiltBoom then move the
 * machine by one small step within its limits.
 */
#include "character/myControls3rdPerson.h"

#include "character/SettingDrag.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/physics/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "task/SetActive.h"
#include "task/TaskReport.h"

namespace furrow {

FURROW_REGISTER(myControls3rdPerson)

namespace {

constexpr float kKickForce = 10000;
// Added once per physics step and not scaled by time, so the turning speed follows the physics
// rate: at 50 steps a second it makes 20 degrees a second.
constexpr float kMachineStepDegrees = 0.4f;
/// The boom's upper pitch: a property of the machine model, not of the scene.
constexpr float kMaxLBow = 40;

} // namespace

// GamePlay, SetOffKickAnim and OnSetMyDrag are also reached by string through Invoke. Renaming one
// breaks this list at compile time, but not the string, which has to be changed by hand.
void myControls3rdPerson::declare(ClassBuilder<myControls3rdPerson>& c) {
    c.fields<
         &myControls3rdPerson::moveBtn, &myControls3rdPerson::isTrackPad, &myControls3rdPerson::trackPad,
         &myControls3rdPerson::isTouchUi, &myControls3rdPerson::touchUi, &myControls3rdPerson::numberToPlant,
         &myControls3rdPerson::counter, &myControls3rdPerson::isProgress,
         &myControls3rdPerson::progressBar_UI, &myControls3rdPerson::progressBar, &myControls3rdPerson::once,
         &myControls3rdPerson::once1, &myControls3rdPerson::myAnim, &myControls3rdPerson::otherAnim,
         &myControls3rdPerson::waterPrticl, &myControls3rdPerson::isWaterActive,
         &myControls3rdPerson::waterOnSprt, &myControls3rdPerson::waterBtn, &myControls3rdPerson::hitObjs,
         &myControls3rdPerson::ActiveMoveControls, &myControls3rdPerson::axisBodyString,
         &myControls3rdPerson::axisStateLBow, &myControls3rdPerson::body, &myControls3rdPerson::lBow,
         &myControls3rdPerson::minBody, &myControls3rdPerson::maxBody, &myControls3rdPerson::minLBow,
         &myControls3rdPerson::StateBody, &myControls3rdPerson::StateLBow, &myControls3rdPerson::angle,
         &myControls3rdPerson::waterOffSprt, &myControls3rdPerson::kickBtn, &myControls3rdPerson::ObjOther,
         &myControls3rdPerson::ObjInHand, &myControls3rdPerson::ObjPlacPos>()
        .methods<&myControls3rdPerson::OnProgressBar, &myControls3rdPerson::MsgFromParticleCol,
                 &myControls3rdPerson::GamePlay, &myControls3rdPerson::RestAnim,
                 &myControls3rdPerson::OnPlaceAction, &myControls3rdPerson::OnPickAction,
                 &myControls3rdPerson::OnReplayAnimatorAnim, &myControls3rdPerson::OnKickAnim,
                 &myControls3rdPerson::SetOffKickAnim, &myControls3rdPerson::OnDragProperty,
                 &myControls3rdPerson::OnSetMyDrag, &myControls3rdPerson::OnWaterBtn>();
}

void myControls3rdPerson::Awake() {
    myAnim = GetComponent<Animator>();
    if (isTrackPad) {
        setActiveIfSet(trackPad, true);
    }
    if (isTouchUi) {
        setActiveIfSet(touchUi, true);
    }
}

void myControls3rdPerson::Start() {
    // The flag governs just the showing and emptying of the bar; addProgress counts and reports
    // without looking at it.
    if (isProgress) {
        setActiveIfSet(progressBar_UI, true);
        if (Image* bar = progressBar.get()) {
            bar->setFillAmount(0);
        }
    }
    setActiveIfSet(moveBtn, true);
}

// Hides the controls with the worker, whether or not isTrackPad and isTouchUi had shown them.
void myControls3rdPerson::OnDisable() {
    setActiveIfSet(moveBtn, false);
    setActiveIfSet(trackPad, false);
    setActiveIfSet(touchUi, false);
}

void myControls3rdPerson::OnProgressBar(int count) {
    addProgress(count);
}

void myControls3rdPerson::MsgFromParticleCol() {
    addProgress(1);
}

// With a target of 5, a step of 1 from 4 gives a share of 1.0 and reports by equality. A step of 3
// from 4 gives 7, a share of 1.4, and reports because `once` is still false; the next step to 8
// stays silent.
void myControls3rdPerson::addProgress(int count) {
    counter += count;
    // The bar is optional: without one the steps are still counted and the task still reported.
    if (Image* bar = progressBar.get()) {
        // A task without a target is done at its first step; the bar then shows it full.
        const float share =
            numberToPlant > 0 ? static_cast<float>(counter) / static_cast<float>(numberToPlant) : 1.0f;
        bar->setFillAmount(share);
    }
    // Reached exactly, or passed for the first time; the count only grows, so this reports once.
    if (counter == numberToPlant || (counter > numberToPlant && !once)) {
        once = true;
        GamePlay();
    }
}

// Reached from addProgress at the target and from RestAnim by a timer. The timed report does not
// look at `counter` or `once`.
void myControls3rdPerson::GamePlay() {
    if (LevelManager* manager = gameManagerInstance(*this)) {
        manager->Game_Play();
    }
}

Routine myControls3rdPerson::RestAnim(GameObject* other) {
    // The object may be destroyed during the wait, so it is held by a Ref and asked for again
    // afterwards; a raw pointer could then dangle.
    const Ref<GameObject> picked = other;
    co_await WaitForSeconds{1};
    if (Animator* own = required<&myControls3rdPerson::myAnim>()) {
        own->SetBool("Pick", false);
    }
    if (GameObject* done = picked.get()) {
        done->SetActive(false);
    }
    // Runs even when the picked object has gone meanwhile, so the report comes 1 + 3 = 4 seconds
    // after the pick.
    Invoke("GamePlay", 3);
}

void myControls3rdPerson::OnPlaceAction() {
    if (!once1) {
        if (Animator* other = required<&myControls3rdPerson::otherAnim>()) {
            other->setEnabled(true);
        }
        // Set even when no Animator was found, so a missing one is complained about at the first
        // place moment and not at later ones.
        once1 = true;
    }
    engine().log("On Place Action");
}

// Sets just the trigger; switching the Animator on is left to OnPlaceAction.
void myControls3rdPerson::OnReplayAnimatorAnim() {
    if (Animator* other = required<&myControls3rdPerson::otherAnim>()) {
        engine().log("Calling{}", other->gameObject().name());
        other->SetTrigger("Play");
    }
}

// Starts the swing alone. The push on the ball follows one second later in SetOffKickAnim, so a
// change to the length of the animation needs a matching delay here.
void myControls3rdPerson::OnKickAnim() {
    if (Animator* own = required<&myControls3rdPerson::myAnim>()) {
        own->SetBool("Kick", true);
    }
    Invoke("SetOffKickAnim", 1);
}

// Applies the kick as well as ending its animation. The three steps do not depend on each other:
// with no ball to push, the error is logged, and the "Kick" flag is still lowered and the worker's
// own body still set.
void myControls3rdPerson::SetOffKickAnim() {
    GameObject* ball = hitObjs.get();
    Rigidbody* ballBody = ball != nullptr ? ball->GetComponent<Rigidbody>() : nullptr;
    if (ballBody != nullptr) {
        // The direction is the worker's forward, not the line from worker to ball, so the ball
        // goes where the worker faces at this moment.
        ballBody->AddForce(transform().forward() * kKickForce, ForceMode::Force);
    } else {
        engine().error("myControls3rdPerson on '{}': hitObjs has no Rigidbody to kick", gameObject().path());
    }
    if (Animator* own = required<&myControls3rdPerson::myAnim>()) {
        own->SetBool("Kick", false);
    }
    if (Rigidbody* own = GetComponent<Rigidbody>()) {
        // This replaces the whole set of constraints: a position freeze set earlier is dropped,
        // while rotation stays locked so that physics cannot topple the worker.
        own->constraints = RigidbodyConstraints::FreezeRotation;
    }
}

void myControls3rdPerson::OnDragProperty() {
    Invoke("OnSetMyDrag", 1);
}

void myControls3rdPerson::OnSetMyDrag() {
    clearDragOf(*this);
}

// `isWaterActive` picks the direction and is left unchanged here, so a second press repeats the
// first.
void myControls3rdPerson::OnWaterBtn() {
    if (ParticleSystem* water = required<&myControls3rdPerson::waterPrticl>()) {
        water->emission.enabled = !isWaterActive;
    }
    GameObject* button = waterBtn.get();
    if (Image* picture = button != nullptr ? button->GetComponent<Image>() : nullptr) {
        picture->sprite = waterOnSprt;
    } else {
        engine().error("myControls3rdPerson on '{}': waterBtn has no Image", gameObject().path());
    }
}

void myControls3rdPerson::FixedUpdate() {
    if (!ActiveMoveControls) {
        return;
    }
    const InputService& controls = engine().service<InputService>();
    // Truncated towards zero: only a full deflection turns the machine.
    StateBody = static_cast<int>(controls.GetAxis(axisBodyString));
    StateLBow = static_cast<int>(controls.GetAxis(axisStateLBow));
    turnBody();
    tiltBoom();
}

void myControls3rdPerson::turnBody() {
    if (StateBody == 0) {
        return;
    }
    // After the first miss the plain lookup is used, which keeps the error from being logged at
    // each physics step yet still finds a body assigned later.
    Transform* machine = reportedNoBody_ ? body.get() : required<&myControls3rdPerson::body>();
    if (machine == nullptr) {
        reportedNoBody_ = true;
        return;
    }
    const Vec3 euler = machine->localEulerAngles();
    // Limits may be negative, so the angle is compared in signed form: a reading of 350 becomes
    // -10, which lies above a minBody of -30 and leaves room to turn down.
    angle = signedAngle(euler.y);
    if (StateBody == -1) {
        engine().log("MIN: {}", angle);
        if (angle > minBody) {
            machine->setLocalEulerAngles(euler - Vec3(0, kMachineStepDegrees, 0));
        }
    } else {
        engine().log("MAX: {}", angle);
        // The limit is tested before the step, so the body can pass it by less than one step: with
        // maxBody 30, 29.9 still moves to 30.3, and the next step is refused.
        if (angle < maxBody) {
            machine->setLocalEulerAngles(euler + Vec3(0, kMachineStepDegrees, 0));
        }
    }
}

void myControls3rdPerson::tiltBoom() {
    if (StateLBow == 0) {
        return;
    }
    Transform* boom = reportedNoBoom_ ? lBow.get() : required<&myControls3rdPerson::lBow>();
    if (boom == nullptr) {
        reportedNoBoom_ = true;
        return;
    }
    const Vec3 euler = boom->localEulerAngles();
    // Shares `angle` with turnBody; when both parts are commanded, the field ends the step holding
    // the boom's angle.
    angle = signedAngle(euler.x);
    if (StateLBow == -1 && angle > minLBow) {
        boom->setLocalEulerAngles(euler - Vec3(kMachineStepDegrees, 0, 0));
    } else if (StateLBow == 1 && angle < kMaxLBow) {
        boom->setLocalEulerAngles(euler + Vec3(kMachineStepDegrees, 0, 0));
    }
}

} // namespace furrow
