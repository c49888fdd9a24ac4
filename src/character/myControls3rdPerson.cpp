/*
 * Runs the worker's task steps as small separate handlers and moves a machine's two joints in the
 * physics update. Progress from OnProgressBar and MsgFromParticleCol meets in addProgress, which
 * calls GamePlay at the target; RestAnim reaches the same GamePlay through a delayed call and
 * leaves the counter alone. Kicking and drag clearing each have two halves joined by a delayed
 * call. References are resolved at each use, so an unset one costs only the step that needs it.
 */
#include "character/myControls3rdPerson.h"

#include "character/SettingDrag.h"
#include "interaction/TaskReport.h"
#include "level/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/InputService.h"
#include "platform/physics/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"

namespace furrow {

FURROW_REGISTER(myControls3rdPerson)

namespace {

constexpr float kKickForce = 10000;
// Applied once per physics step while an axis is fully deflected, so the turning speed follows the
// physics rate: 50 steps turn a joint by 20 degrees.
constexpr float kMachineStepDegrees = 0.4f;
/// The boom's upper pitch: a property of the machine model, not of the scene.
constexpr float kMaxLBow = 40;

// An unset reference is passed over without a log line, so callers can use this for screen parts
// that a scene does not have.
void setActiveIfSet(const Ref<GameObject>& object, bool active) {
    if (GameObject* target = object.get()) {
        target->SetActive(active);
    }
}

} // namespace

void myControls3rdPerson::declare(ClassBuilder<myControls3rdPerson>& c) {
    c.field<&myControls3rdPerson::moveBtn>("moveBtn")
        .field<&myControls3rdPerson::isTrackPad>("isTrackPad")
        .field<&myControls3rdPerson::trackPad>("trackPad")
        .field<&myControls3rdPerson::isTouchUi>("isTouchUi")
        .field<&myControls3rdPerson::touchUi>("touchUi")
        .field<&myControls3rdPerson::numberToPlant>("numberToPlant")
        .field<&myControls3rdPerson::counter>("counter")
        .field<&myControls3rdPerson::isProgress>("isProgress")
        .field<&myControls3rdPerson::progressBar_UI>("progressBar_UI")
        .field<&myControls3rdPerson::progressBar>("progressBar")
        .field<&myControls3rdPerson::once>("once")
        .field<&myControls3rdPerson::once1>("once1")
        .field<&myControls3rdPerson::myAnim>("myAnim")
        .field<&myControls3rdPerson::otherAnim>("otherAnim")
        .field<&myControls3rdPerson::waterPrticl>("waterPrticl")
        .field<&myControls3rdPerson::isWaterActive>("isWaterActive")
        .field<&myControls3rdPerson::waterOnSprt>("waterOnSprt")
        .field<&myControls3rdPerson::waterBtn>("waterBtn")
        .field<&myControls3rdPerson::hitObjs>("hitObjs")
        .field<&myControls3rdPerson::ActiveMoveControls>("ActiveMoveControls")
        .field<&myControls3rdPerson::axisBodyString>("axisBodyString")
        .field<&myControls3rdPerson::axisStateLBow>("axisStateLBow")
        .field<&myControls3rdPerson::body>("body")
        .field<&myControls3rdPerson::lBow>("lBow")
        .field<&myControls3rdPerson::minBody>("minBody")
        .field<&myControls3rdPerson::maxBody>("maxBody")
        .field<&myControls3rdPerson::minLBow>("minLBow")
        .field<&myControls3rdPerson::StateBody>("StateBody")
        .field<&myControls3rdPerson::StateLBow>("StateLBow")
        .field<&myControls3rdPerson::angle>("angle")
        .field<&myControls3rdPerson::waterOffSprt>("waterOffSprt")
        .field<&myControls3rdPerson::kickBtn>("kickBtn")
        .field<&myControls3rdPerson::ObjOther>("ObjOther")
        .field<&myControls3rdPerson::ObjInHand>("ObjInHand")
        .field<&myControls3rdPerson::ObjPlacPos>("ObjPlacPos")
        .method<&myControls3rdPerson::OnProgressBar>("OnProgressBar")
        .method<&myControls3rdPerson::MsgFromParticleCol>("MsgFromParticleCol")
        .method<&myControls3rdPerson::GamePlay>("GamePlay")
        .method<&myControls3rdPerson::RestAnim>("RestAnim")
        .method<&myControls3rdPerson::OnPlaceAction>("OnPlaceAction")
        .method<&myControls3rdPerson::OnPickAction>("OnPickAction")
        .method<&myControls3rdPerson::OnReplayAnimatorAnim>("OnReplayAnimatorAnim")
        .method<&myControls3rdPerson::OnKickAnim>("OnKickAnim")
        .method<&myControls3rdPerson::SetOffKickAnim>("SetOffKickAnim")
        .method<&myControls3rdPerson::OnDragProperty>("OnDragProperty")
        .method<&myControls3rdPerson::OnSetMyDrag>("OnSetMyDrag")
        .method<&myControls3rdPerson::OnWaterBtn>("OnWaterBtn");
}

void myControls3rdPerson::Awake() {
    myAnim = GetComponent<Animator>();
    // The two flags only switch things on: a pad that is already active in the scene stays visible
    // with its flag off.
    if (isTrackPad) {
        setActiveIfSet(trackPad, true);
    }
    if (isTouchUi) {
        setActiveIfSet(touchUi, true);
    }
}

void myControls3rdPerson::Start() {
    if (isProgress) {
        setActiveIfSet(progressBar_UI, true);
        if (Image* bar = progressBar.get()) {
            bar->setFillAmount(0);
        }
    }
    setActiveIfSet(moveBtn, true);
}

// Hides all three controls whatever the flags say. In this class only Awake and Start show them.
void myControls3rdPerson::OnDisable() {
    setActiveIfSet(moveBtn, false);
    setActiveIfSet(trackPad, false);
    setActiveIfSet(touchUi, false);
}

Animator* myControls3rdPerson::animator(const Ref<Animator>& field, const char* name) {
    Animator* found = field.get();
    if (found == nullptr) {
        engine().error("myControls3rdPerson on {}: {} is not set", gameObject().path(), name);
    }
    return found;
}

void myControls3rdPerson::OnProgressBar(int count) {
    addProgress(count);
}

void myControls3rdPerson::MsgFromParticleCol() {
    addProgress(1);
}

// With a target of 10 and the counter at 9, adding 1 gives 10 and reports by the equality. Adding
// 3 instead gives 12, which reports because once is still false; the next step to 13 finds once
// set and stays quiet.
void myControls3rdPerson::addProgress(int count) {
    counter += count;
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

void myControls3rdPerson::GamePlay() {
    if (GameManager* manager = gameManagerInstance(*this)) {
        manager->Game_Play();
    }
}

Routine myControls3rdPerson::RestAnim(GameObject* other) {
    // Kept as a Ref across the wait, because the object may be destroyed in that second and a raw
    // pointer would then dangle.
    const Ref<GameObject> picked = other;
    co_await WaitForSeconds{1};
    if (Animator* own = animator(myAnim, "myAnim")) {
        own->SetBool("Pick", false);
    }
    if (GameObject* done = picked.get()) {
        done->SetActive(false);
    }
    // Counted from the end of the wait above, so the report comes about 4 seconds after the
    // routine began. This path goes around addProgress and does not set once.
    Invoke("GamePlay", 3);
}

void myControls3rdPerson::OnPlaceAction() {
    if (!once1) {
        if (Animator* other = animator(otherAnim, "otherAnim")) {
            other->setEnabled(true);
        }
        // Set even when otherAnim is missing, so the enabling is tried at the first place moment
        // only and the error is not repeated at later ones.
        once1 = true;
    }
    engine().log("On Place Action");
}

void myControls3rdPerson::OnReplayAnimatorAnim() {
    if (Animator* other = animator(otherAnim, "otherAnim")) {
        engine().log("Calling{}", other->gameObject().name());
        other->SetTrigger("Play");
    }
}

void myControls3rdPerson::OnKickAnim() {
    if (Animator* own = animator(myAnim, "myAnim")) {
        own->SetBool("Kick", true);
    }
    // The force is applied in the delayed half, so the ball leaves a second after the kick pose
    // begins.
    Invoke("SetOffKickAnim", 1);
}

void myControls3rdPerson::SetOffKickAnim() {
    GameObject* ball = hitObjs.get();
    Rigidbody* ballBody = ball != nullptr ? ball->GetComponent<Rigidbody>() : nullptr;
    if (ballBody != nullptr) {
        // The direction is the worker's forward, not the line from worker to ball, so the ball is
        // pushed the way the worker faces wherever it lies.
        ballBody->AddForce(transform().forward() * kKickForce, ForceMode::Force);
    } else {
        engine().error("myControls3rdPerson on {}: hitObjs has no Rigidbody to kick", gameObject().path());
    }
    // Runs even when there was no ball to kick; otherwise the worker would be left with Kick set.
    if (Animator* own = animator(myAnim, "myAnim")) {
        own->SetBool("Kick", false);
    }
    if (Rigidbody* own = GetComponent<Rigidbody>()) {
        // The assignment replaces the whole set of constraints: rotation ends up frozen, and a
        // position freeze set earlier is dropped.
        own->constraints = RigidbodyConstraints::FreezeRotation;
    }
}

void myControls3rdPerson::OnDragProperty() {
    Invoke("OnSetMyDrag", 1);
}

void myControls3rdPerson::OnSetMyDrag() {
    clearDragOf(*this);
}

void myControls3rdPerson::OnWaterBtn() {
    if (ParticleSystem* water = waterPrticl.get()) {
        water->emission.enabled = !isWaterActive;
    } else {
        engine().error("myControls3rdPerson on {}: waterPrticl is not set", gameObject().path());
    }
    GameObject* button = waterBtn.get();
    if (Image* picture = button != nullptr ? button->GetComponent<Image>() : nullptr) {
        picture->sprite = waterOnSprt;
    } else {
        engine().error("myControls3rdPerson on {}: waterBtn has no Image", gameObject().path());
    }
}

void myControls3rdPerson::FixedUpdate() {
    if (!ActiveMoveControls) {
        return;
    }
    const InputService& controls = engine().service<InputService>();
    // Truncated towards zero: only a full deflection turns the machine.
    StateBody = static_cast<int>(controls.GetAxis(axisBodyString));
    // An axis value of 0.9 or -0.9 becomes 0 here, while 1 and -1 pass through.
    StateLBow = static_cast<int>(controls.GetAxis(axisStateLBow));
    turnBody();
    tiltBoom();
}

void myControls3rdPerson::turnBody() {
    if (StateBody == 0) {
        return;
    }
    Transform* machine = body.get();
    if (machine == nullptr) {
        // This point is reached in every physics step while the axis is held, so the flag keeps
        // the error to one line per instance.
        if (!reportedNoBody_) {
            reportedNoBody_ = true;
            engine().error("myControls3rdPerson on {}: body is not set; the body axis does nothing",
                           gameObject().path());
        }
        return;
    }
    const Vec3 euler = machine->localEulerAngles();
    // A body turned to -10 degrees reads back as 350. Folding it to -10 lets it be compared with
    // limits such as -30 and 30; unfolded, it would look far beyond the upper limit and could not
    // turn back up.
    angle = signedAngle(euler.y);
    if (StateBody == -1) {
        engine().log("MIN: {}", angle);
        // The limit is tested before the step, so the body can pass it by less than one step: with
        // minBody at -30, an angle of -29.9 still turns, to -30.3, and then stops.
        if (angle > minBody) {
            machine->setLocalEulerAngles(euler - Vec3(0, kMachineStepDegrees, 0));
        }
    } else {
        engine().log("MAX: {}", angle);
        if (angle < maxBody) {
            machine->setLocalEulerAngles(euler + Vec3(0, kMachineStepDegrees, 0));
        }
    }
}

void myControls3rdPerson::tiltBoom() {
    if (StateLBow == 0) {
        return;
    }
    Transform* boom = lBow.get();
    if (boom == nullptr) {
        if (!reportedNoBoom_) {
            reportedNoBoom_ = true;
            engine().error("myControls3rdPerson on {}: lBow is not set; the boom axis does nothing",
                           gameObject().path());
        }
        return;
    }
    const Vec3 euler = boom->localEulerAngles();
    // The field is shared with turnBody. This method runs second, so when both axes are deflected
    // and both parts are set, angle ends the step holding the boom's value.
    angle = signedAngle(euler.x);
    if (StateLBow == -1 && angle > minLBow) {
        boom->setLocalEulerAngles(euler - Vec3(kMachineStepDegrees, 0, 0));
    } else if (StateLBow == 1 && angle < kMaxLBow) {
        boom->setLocalEulerAngles(euler + Vec3(kMachineStepDegrees, 0, 0));
    }
}

} // namespace furrow
