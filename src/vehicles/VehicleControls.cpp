/*
 * Gathers the jobs a task vehicle can have, each enabled by its own flags or references. Start
 * prepares panels, animators and siren; Update runs filling, the distance drop, departure and the
 * sleigh; FixedUpdate runs the crane; hooks, placements, hits and parking arrive as messages or
 * trigger contacts. Hits, added counts and placements meet in raiseProgress, which decides when
 * the target is reached. The hook keeps its load in hookedLoad_ from OnHook to OnPlacingPosition,
 * and placingPos supplies targets to both hook placements and distance drops.
 */
#include "vehicles/VehicleControls.h"

#include "cranes/ContainerCraneControls.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/path/WaypointFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/CarController.h"
#include "task/SetActive.h"
#include "task/Tags.h"
#include "task/TaskReport.h"
#include "vehicles/SpeedAnimation.h"

#include <algorithm>
#include <cmath>

namespace furrow {

FURROW_REGISTER(VehicleControls)

bool VehicleControls::objIsMoving = false;

namespace {

// Added per frame, so the filling time depends on the frame rate. From empty, 142 held frames
// bring the bar to 0.994, and the next one finds it above kFullFill and reports.
constexpr float kFillPerHeldFrame = 0.007f;
constexpr float kFullFill = 0.99f;
constexpr float kHookDrop = 1;       // the load hangs this far below the hook
constexpr float kHookPull = 1.2f;    // seconds to pull a caught load under the hook
constexpr float kPlaceSeconds = 1;   // seconds to set a load down on its placing position
constexpr float kDropSeconds = 0.5f; // each of the two moves of the distance drop
constexpr float kCraneTurnStep = 0.4f;
constexpr float kRopeStep = 0.005f;
// Bounds of yAxis1, not of the drawn length: the scale uses its absolute value, so -2 is drawn as
// 2 and the rope is shortest at 0.
constexpr float kRopeShortest = -2;
constexpr float kRopeLongest = 2.5f;
constexpr float kHangerStep = 0.01f;
constexpr float kHangerLowest = -0.7f;
constexpr float kHangerHighest = 0.8f;

void setBoxCollider(GameObject& object, bool enabled) {
    if (BoxCollider* collider = object.GetComponent<BoxCollider>()) {
        collider->setEnabled(enabled);
    }
}

/// The axis value truncated towards zero: only a full deflection acts.
int axisCommand(const std::string& name) {
    return static_cast<int>(Input::GetAxis(name));
}

} // namespace

void VehicleControls::declare(ClassBuilder<VehicleControls>& c) {
    c.fields<&VehicleControls::vehPosition, &VehicleControls::AnimString, &VehicleControls::isTrackPad,
             &VehicleControls::trackPad, &VehicleControls::vehSpeed, &VehicleControls::activeVeh_Ui,
             &VehicleControls::veh_Ui, &VehicleControls::isVeh_LR_false, &VehicleControls::veh_Left_Right,
             &VehicleControls::isProgressBar, &VehicleControls::progressBar_UI, &VehicleControls::progressBar,
             &VehicleControls::activeTouch_UI, &VehicleControls::touch_UI, &VehicleControls::numToPick,
             &VehicleControls::counter, &VehicleControls::count, &VehicleControls::useDistance,
             &VehicleControls::dropDistance, &VehicleControls::distance, &VehicleControls::placingPos,
             &VehicleControls::pickedObjs, &VehicleControls::once, &VehicleControls::isSiren,
             &VehicleControls::sirenSource, &VehicleControls::sirenSoundClip, &VehicleControls::myPaticles,
             &VehicleControls::isPointerDown, &VehicleControls::isWaterBtn, &VehicleControls::waterBtn,
             &VehicleControls::fire, &VehicleControls::isAutomatic, &VehicleControls::axisBodyString,
             &VehicleControls::axisStateLBow, &VehicleControls::axisRopeString,
             &VehicleControls::axisHangerString, &VehicleControls::objPlacing, &VehicleControls::rope,
             &VehicleControls::hook, &VehicleControls::body, &VehicleControls::lBow,
             &VehicleControls::minBody, &VehicleControls::maxBody, &VehicleControls::maxLBow,
             &VehicleControls::minLBow, &VehicleControls::StateBody, &VehicleControls::StateLBow,
             &VehicleControls::DownUpStat, &VehicleControls::hangerStat, &VehicleControls::angle,
             &VehicleControls::yAxis1, &VehicleControls::isSantaActive, &VehicleControls::deer_1,
             &VehicleControls::deer_2, &VehicleControls::human_Char, &VehicleControls::deerAnimator1,
             &VehicleControls::deerAnimator2, &VehicleControls::humanAnimator, &VehicleControls::myVeh,
             &VehicleControls::isAnimAuto, &VehicleControls::hanger, &VehicleControls::gObj,
             &VehicleControls::defaultPlacPos, &VehicleControls::driver, &VehicleControls::gb,
             &VehicleControls::myObj, &VehicleControls::childList, &VehicleControls::objInstPos,
             &VehicleControls::trolly, &VehicleControls::trollyDoor, &VehicleControls::sizeDefualt,
             &VehicleControls::sizeMin, &VehicleControls::snowPile,
             &VehicleControls::ActiveMobileCraneControls, &VehicleControls::myMove,
             &VehicleControls::wayPointToStop, &VehicleControls::cranRod, &VehicleControls::yAxis,
             &VehicleControls::btn_StartAnim, &VehicleControls::myAnim, &VehicleControls::btn_StartAnim_TC,
             &VehicleControls::lightPoles, &VehicleControls::lightPoleInst,
             &VehicleControls::lightPoleInstPos, &VehicleControls::myAnim_TC, &VehicleControls::delay,
             &VehicleControls::btn_Drop_Present, &VehicleControls::dropPos, &VehicleControls::presentToDrop,
             &VehicleControls::digMat, &VehicleControls::animalSound, &VehicleControls::isAnimOver,
             &VehicleControls::abc, &VehicleControls::touchSlider>()
        .methods<&VehicleControls::OnHook, &VehicleControls::OnPlacingPosition,
                 &VehicleControls::MsgFromParticleCol, &VehicleControls::OnProgressBar,
                 &VehicleControls::ObjPlacingComplete, &VehicleControls::OnPointerDown,
                 &VehicleControls::OnPointerUp>();
}

void VehicleControls::reportDone() const {
    if (LevelManager* manager = gameManagerInstance(*this)) {
        manager->Game_Play();
    }
}

// ---- Start and panels ----

void VehicleControls::Start() {
    if (isTrackPad) {
        setActiveIfSet(trackPad, true);
    }
    // Fetched before the isAnimAuto block below, which writes to the deer animators found here.
    if (isSantaActive) {
        fetchSleighAnimators();
    }
    if (isWaterBtn) {
        setActiveIfSet(waterBtn, true);
    }
    myVeh = GetComponent<CarController>();
    // The controller is missed just by a sleigh that follows the vehicle; one with automatic
    // animation needs none.
    if (isSantaActive && !isAnimAuto && myVeh.get() == nullptr) {
        engine().error("VehicleControls on '{}': no CarController beside it for the sleigh to follow",
                       gameObject().path());
    }
    if (isVeh_LR_false) {
        setActiveIfSet(veh_Left_Right, false);
    }
    if (Transform* start = vehPosition.get()) {
        transform().setPosition(start->position());
        transform().setEulerAngles(start->eulerAngles());
    }
    // The flag is static and outlives the vehicle. Left true from an earlier run, it would make
    // departWhenLoaded return at once.
    objIsMoving = false;
    showStartPanels();
    if (isAnimAuto) {
        for (const Ref<Animator>& deer : {deerAnimator1, deerAnimator2}) {
            if (Animator* animator = deer.get()) {
                animator->SetFloat("Speed_f", 1);
            }
        }
    }
    if (isSiren) {
        createSiren();
    }
    // No axis name at all simply means no crane. One name or more means a crane was intended, so
    // an incomplete setup is reported instead of staying silently off.
    if (!hasCrane() && (!axisBodyString.empty() || !axisStateLBow.empty() || !axisRopeString.empty() ||
                        !axisHangerString.empty())) {
        engine().error("VehicleControls on '{}': the crane needs all four axis names and body, lBow, rope "
                       "and hanger; the crane controls are off",
                       gameObject().path());
    }
}

void VehicleControls::showStartPanels() {
    if (activeVeh_Ui) {
        setActiveIfSet(veh_Ui, true);
    }
    if (activeTouch_UI) {
        setActiveIfSet(touch_UI, true);
    }
    if (isProgressBar) {
        if (Image* bar = required<&VehicleControls::progressBar>()) {
            // Emptied before its panel is shown, so no old fill is visible.
            bar->setFillAmount(0);
        }
        setActiveIfSet(progressBar_UI, true);
    }
}

void VehicleControls::fetchSleighAnimators() {
    // A missing object or animator is logged with its field name and returned as null. That null
    // is stored, so the remaining animators still work without it.
    auto fetch = [this](const Ref<GameObject>& object, const char* field) -> Animator* {
        GameObject* found = object.get();
        Animator* animator = found != nullptr ? found->GetComponent<Animator>() : nullptr;
        if (animator == nullptr) {
            engine().error("VehicleControls on '{}': {} has no animator for the sleigh", gameObject().path(),
                           field);
        }
        return animator;
    };
    deerAnimator1 = fetch(deer_1, "deer_1");
    deerAnimator2 = fetch(deer_2, "deer_2");
    humanAnimator = fetch(human_Char, "human_Char");
    if (!isAnimAuto && !(vehSpeed > 0)) {
        engine().error("VehicleControls on '{}': vehSpeed {} must be above 0 for the sleigh to follow "
                       "the vehicle",
                       gameObject().path(), vehSpeed);
    }
}

void VehicleControls::createSiren() {
    AudioSourceDef siren;
    siren.name = "Siren Sound";
    siren.clip = required<&VehicleControls::sirenSoundClip>();
    siren.volume = 1;
    siren.loop = true;
    siren.playNow = true;
    // The siren loops and is kept, with sirenSource as the handle to it.
    siren.destroyWhenDone = false;
    siren.minDistance = 5;
    siren.maxDistance = 50;
    sirenSource = AudioSource::Create(gameObject(), siren);
}

void VehicleControls::OnDisable() {
    // Hides the panels whatever the start flags were; references that are not set are skipped.
    setActiveIfSet(veh_Ui, false);
    setActiveIfSet(trackPad, false);
    setActiveIfSet(touch_UI, false);
    setActiveIfSet(progressBar_UI, false);
}

// ---- Progress: hits, added counts and placements ----

bool VehicleControls::raiseProgress(int raise, bool showOnBar) {
    // Both the bar and the completion test use the raised count. The caller does the reporting,
    // because what follows completion differs between callers.
    pickedObjs += raise;
    if (showOnBar) {
        if (Image* bar = required<&VehicleControls::progressBar>()) {
            // A target of 0 (or less) is reached by any progress: the bar shows full.
            const float share =
                numToPick > 0 ? static_cast<float>(pickedObjs) / static_cast<float>(numToPick) : 1.0f;
            bar->setFillAmount(std::min(share, 1.0f));
        }
    }
    // Large steps can jump over the target, so passing it counts as well, but just once. With
    // target 10, adding 5 at 8 gives 13 and completes; adding 1 more gives 14, and once now blocks
    // a second completion.
    const bool completes = pickedObjs == numToPick || (pickedObjs > numToPick && !once);
    if (completes) {
        once = true;
    }
    return completes;
}

// One particle hit is worth one point. The bar is touched only with isProgressBar set, so a
// vehicle without a bar can still count hits; the flames go out when the target is reached.
void VehicleControls::MsgFromParticleCol() {
    if (raiseProgress(1, isProgressBar)) {
        reportDone();
        if (GameObject* flames = required<&VehicleControls::fire>()) {
            flames->SetActive(false);
        }
    }
}

void VehicleControls::OnProgressBar(int added) {
    if (raiseProgress(added, true)) {
        reportDone();
    }
}

// Runs after count has been raised, so the comparison includes equality: the third load of three
// arrives here with count 3.
void VehicleControls::ObjPlacingComplete() {
    if (count <= static_cast<int>(placingPos.size())) {
        objPlacing = false;
    }
}

// ---- Hold-to-fill action button ----

void VehicleControls::setEmission(bool on) {
    if (ParticleSystem* jet = required<&VehicleControls::myPaticles>()) {
        jet->emission.enabled = on;
    }
}

void VehicleControls::OnPointerDown() {
    setEmission(true);
    // The same counter is the index of the next distance drop in placingPos, so a press moves that
    // index too.
    ++counter;
    engine().log("{}", counter);
    isPointerDown = true;
}

void VehicleControls::OnPointerUp() {
    setEmission(false);
    isPointerDown = false;
}

void VehicleControls::fillWhileHeld() {
    Image* bar = required<&VehicleControls::progressBar>();
    if (bar == nullptr) {
        // Dropping the press here stops the search for the missing bar from repeating in each held
        // frame.
        isPointerDown = false;
        return;
    }
    if (bar->fillAmount() < kFullFill) {
        bar->setFillAmount(bar->fillAmount() + kFillPerHeldFrame);
        return;
    }
    // The jet keeps running: the finger still holds the button, which is gone from now on.
    reportDone();
    setActiveIfSet(waterBtn, false);
    // Ends the filling, so the following frames do not report again while the finger stays down.
    isPointerDown = false;
}

// ---- Parking ----

void VehicleControls::OnTriggerEnter(Collider* other) {
    GameObject& spot = other->gameObject();
    if (!spot.CompareTag(tags::Parking)) {
        return;
    }
    engine().log("{}", spot.name());
    // Switched off before the report, so the spot cannot trigger again through another collider of
    // the vehicle.
    spot.SetActive(false);
    reportDone();
    if (Rigidbody* car = GetComponent<Rigidbody>()) {
        car->constraints = RigidbodyConstraints::FreezeAll;
    } else {
        engine().error("VehicleControls on '{}': no Rigidbody to hold the parked vehicle",
                       gameObject().path());
    }
}

// ---- Hook and place ----

void VehicleControls::OnHook(GameObject* other) {
    if (other == nullptr) {
        return;
    }
    GameObject* hookObject = required<&VehicleControls::hook>();
    if (hookObject == nullptr) {
        return;
    }
    // Two loads can enter the hook in one physics step, before its collider is off: the first one
    // hangs, the others stay where they are.
    if (hookedLoad_.get() != nullptr) {
        return;
    }
    engine().log("OnHook");
    hookedLoad_ = other;
    // The hook's collider stays off while it carries a load; OnPlacingPosition turns it on again.
    setBoxCollider(*hookObject, false);
    // The target is worked out once, in world space: a hook at height 5 pulls the load to height
    // 4. The load then becomes the hook's child with its world placement kept, so it travels with
    // the crane.
    const Vec3 under = hookObject->transform().position() - Vec3{0, kHookDrop, 0};
    tweens(*this).moveTo(other->transform(), under, kHookPull);
    other->transform().SetParent(&hookObject->transform(), true);
    if (Transform* marker = other->transform().GetChild(0)) {
        marker->gameObject().SetActive(false);
    }
}

void VehicleControls::OnPlacingPosition(GameObject* other) {
    // The carried load's relay also forwards other loads it brushes against; only the load on the
    // hook is placed.
    if (other == nullptr || other != hookedLoad_.get()) {
        return;
    }
    // The target is looked up before anything changes. When no position is left, the load stays on
    // the hook with its colliders and parent untouched.
    Transform* target = placingPosition(count, "placing");
    if (target == nullptr) {
        return;
    }
    // Emptying hookedLoad_ lets OnHook accept the next load, and makes a repeated message for this
    // one fail the test above.
    hookedLoad_ = nullptr;
    other->transform().SetParent(nullptr, true);
    setBoxCollider(*other, false);
    if (GameObject* hookObject = hook.get()) {
        setBoxCollider(*hookObject, true);
    }
    // A pull under the hook still running would drag the load back to the hook.
    tweens(*this).killTweensOf(*other);
    tweens(*this).moveTo(other->transform(), target->position(), kPlaceSeconds);
    tweens(*this).rotateTo(other->transform(), target->localEulerAngles(), kPlaceSeconds);
    tweens(*this).scaleTo(other->transform(), 1.0f, kPlaceSeconds);
    // Raised after the target was chosen, so count is the index of the next free position: loads
    // go to 0, 1, 2 in turn. Completion is judged separately, by pickedObjs against numToPick.
    ++count;
    if (raiseProgress(1, isProgressBar)) {
        if (LevelManager* manager = gameManagerByTag(*this)) {
            manager->Game_Play();
        }
    } else {
        ObjPlacingComplete();
    }
}

// The index counts from 0 while the error message counts from 1: index 3 in a list of three is
// reported as number 4. Callers must handle a null result.
Transform* VehicleControls::placingPosition(int index, const char* use) const {
    if (index < 0 || static_cast<std::size_t>(index) >= placingPos.size()) {
        engine().error("VehicleControls on '{}': placingPos holds {} positions, none for {} {}",
                       gameObject().path(), placingPos.size(), use, index + 1);
        return nullptr;
    }
    return required<&VehicleControls::placingPos>(static_cast<std::size_t>(index));
}

// ---- Truck crane ----

bool VehicleControls::hasCrane() const noexcept {
    // The crane methods use body, lBow, rope and hanger without checking them, so this test must
    // come first in each physics step.
    return !axisBodyString.empty() && !axisStateLBow.empty() && !axisRopeString.empty() &&
           !axisHangerString.empty() && body.get() != nullptr && lBow.get() != nullptr &&
           rope.get() != nullptr && hanger.get() != nullptr;
}

void VehicleControls::FixedUpdate() {
    if (!hasCrane()) {
        return;
    }
    readCraneAxes();
    // Called twice, so the body turns up to 0.8 degrees per physics step. The second call measures
    // the angle again and stops if the first one reached the limit.
    turnBody();
    turnBody();
    tiltBoom();
    // When the rope is commanded past its end, changeRope returns false and the hanger does not
    // move in that step. An idle rope returns true and leaves the hanger free.
    if (changeRope()) {
        moveHanger();
    }
}

void VehicleControls::readCraneAxes() {
    StateBody = axisCommand(axisBodyString);
    // Truncation makes a reading of 0.9 count as 0 and -1 as -1, so these states are -1, 0 or 1
    // for an axis that ranges from -1 to 1.
    StateLBow = axisCommand(axisStateLBow);
    DownUpStat = axisCommand(axisRopeString);
    hangerStat = axisCommand(axisHangerString);
}

void VehicleControls::turnBody() {
    Transform& turning = *body.get();
    angle = signedDegrees(turning.localEulerAngles().y);
    // The limit is tested before the step, so the body can end slightly beyond it: with maxBody
    // 45, an angle of 44.9 still turns to 45.3.
    if (StateBody == 1 && angle > minBody) {
        turning.setLocalEulerAngles(turning.localEulerAngles() - Vec3{0, kCraneTurnStep, 0});
    } else if (StateBody == -1 && angle < maxBody) {
        turning.setLocalEulerAngles(turning.localEulerAngles() + Vec3{0, kCraneTurnStep, 0});
    }
}

void VehicleControls::tiltBoom() {
    Transform& boom = *lBow.get();
    // The angle field is shared with turnBody and holds the boom's angle once the step is done.
    // The signs are reversed here: 1 raises the boom's angle, while 1 lowers the body's.
    angle = signedDegrees(boom.localEulerAngles().x);
    if (StateLBow == -1 && angle > minLBow) {
        boom.setLocalEulerAngles(boom.localEulerAngles() - Vec3{kCraneTurnStep, 0, 0});
    } else if (StateLBow == 1 && angle < maxLBow) {
        boom.setLocalEulerAngles(boom.localEulerAngles() + Vec3{kCraneTurnStep, 0, 0});
    }
}

bool VehicleControls::changeRope() {
    if (DownUpStat == 1) {
        if (yAxis1 <= kRopeShortest) {
            return false;
        }
        yAxis1 -= kRopeStep;
    } else if (DownUpStat == -1) {
        if (yAxis1 >= kRopeLongest) {
            return false;
        }
        yAxis1 += kRopeStep;
    } else {
        return true;
    }
    // The length runs through zero: the rope shrinks to nothing and grows again.
    Transform& length = rope.get()->transform();
    // Just the y scale changes. With yAxis1 at -1.5 the rope is drawn at 1.5, and lowering the
    // value further makes it longer again.
    length.setLocalScale(Vec3{length.localScale().x, std::abs(yAxis1), length.localScale().z});
    return true;
}

void VehicleControls::moveHanger() {
    Transform& block = hanger.get()->transform();
    // The limits apply to the height relative to the parent, while the step runs along the
    // hanger's own axis.
    if (hangerStat == -1 && block.localPosition().y > kHangerLowest) {
        block.Translate(Vec3{0, -kHangerStep, 0}, Space::Self);
    } else if (hangerStat == 1 && block.localPosition().y < kHangerHighest) {
        block.Translate(Vec3{0, kHangerStep, 0}, Space::Self);
    }
}

// ---- Every frame: fill, drop, departure, sleigh ----

void VehicleControls::Update() {
    if (isPointerDown) {
        fillWhileHeld();
    }
    if (useDistance) {
        dropWhenNear();
    }
    departWhenLoaded();
    animateSleigh();
}

void VehicleControls::dropWhenNear() {
    GameObject* block = hanger.get();
    Transform* point = block != nullptr ? block->transform().GetChild(1) : nullptr;
    Transform* dropPoint = defaultPlacPos.get();
    GameObject* load = gObj.get();
    if (point == nullptr || dropPoint == nullptr || load == nullptr) {
        engine().error("VehicleControls on '{}': the distance drop needs a hanger with a measuring point "
                       "(its second child), defaultPlacPos and gObj; it is disarmed",
                       gameObject().path());
        // Disarmed so that the error appears once and not in each frame.
        useDistance = false;
        return;
    }
    distance = glm::distance(point->position(), dropPoint->position());
    if (!(distance < dropDistance)) {
        return;
    }
    Transform* target = placingPosition(counter, "drop");
    // Disarmed before the target is tested and before the fall starts: the load is still near in
    // the next frame, which would otherwise start a second drop.
    useDistance = false;
    if (target == nullptr) {
        return;
    }
    StartCoroutine(DropLoad(tweens(*this).moveTo(load->transform(), target->position(), kDropSeconds)));
    engine().log("Inside Update");
}

Routine VehicleControls::DropLoad(Tween fall) {
    // Waits for the fall that dropWhenNear started, so the load is turned, scaled and given its
    // new parent after it has landed.
    co_await fall;
    settleDroppedLoad();
}

void VehicleControls::settleDroppedLoad() {
    GameObject* load = gObj.get();
    // The drop position is read again now: the shared counter may have moved since the drop began.
    Transform* target = placingPosition(counter, "drop");
    if (load == nullptr || target == nullptr) {
        return;
    }
    tweens(*this).rotateTo(load->transform(), target->localEulerAngles(), kDropSeconds);
    tweens(*this).scaleTo(load->transform(), target->localScale(), 0);
    if (Transform* dropPoint = defaultPlacPos.get()) {
        // The load becomes a sibling of the default placing position and keeps its world
        // placement, so it no longer depends on its former parent.
        load->transform().SetParent(dropPoint->parent(), true);
    }
    ++counter;
    if (GameObject* block = hanger.get()) {
        setBoxCollider(*block, true);
    }
    // The counter was just raised, so with three positions a drop at index 2 makes it 3, which
    // reports the task and hides the driver.
    if (counter == static_cast<int>(placingPos.size())) {
        reportDone();
        setActiveIfSet(driver, false);
    }
}

void VehicleControls::departWhenLoaded() {
    if (!isAutomatic || !ContainerCraneControls::isProcessed || objIsMoving) {
        return;
    }
    if (WaypointFollower* follower = GetComponent<WaypointFollower>()) {
        follower->setEnabled(true);
    } else {
        engine().error("VehicleControls on '{}': no WaypointFollower to depart with", gameObject().path());
    }
    // Set even when the follower is missing, which keeps the error to one line. The flag is shared
    // by the vehicles, so the first departure ends this check for the others as well, until a
    // Start clears it.
    objIsMoving = true;
}

void VehicleControls::animateSleigh() {
    // A vehSpeed of 0 or less stops here, because the speed is divided by it. With vehSpeed 25, a
    // car at 12.5 km/h sets the parameter to 0.5.
    if (!isSantaActive || isAnimAuto || !(vehSpeed > 0)) {
        return;
    }
    if (const CarController* car = myVeh.get()) {
        animateWithSpeed(*car, vehSpeed, AnimString, {deerAnimator1, deerAnimator2, humanAnimator});
    }
}

} // namespace furrow
