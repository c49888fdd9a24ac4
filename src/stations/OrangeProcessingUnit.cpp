/*
 * Runs a juice line from start to report in one coroutine, Line, which flies the camera, waits for
 * the release, then loops over oranges and over bottles. Line only brings things into place;
 * handlers called from outside it do the rest and wake it through events: OnOrangeReleaseBtn
 * through released_, CuttingFunction through sliced_ and JuiceBotleToFinalPos through bottleGone_.
 * orange_ and jcBtl hold the orange and the bottle being worked on, and the handlers use them to
 * ignore other objects. One progress bar serves both loops and is emptied between them.
 */
#include "stations/OrangeProcessingUnit.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Instantiate.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "task/TaskReport.h"

#include <algorithm>

namespace furrow {

FURROW_REGISTER(OrangeProcessingUnit)

namespace {

using Self = OrangeProcessingUnit;

constexpr std::size_t kCameraPoints = 7;
const Quat kNoRotation{1, 0, 0, 0};

void show(GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

/// `done` of `target` as a fraction; a target of 0 or less counts as 1.
float share(int done, int target) {
    // Both numbers become floats before the division; whole-number division would give 0 until the
    // target is reached. For example, 2 of 5 gives 0.4.
    return static_cast<float>(done) / static_cast<float>(std::max(target, 1));
}

} // namespace

void OrangeProcessingUnit::declare(ClassBuilder<OrangeProcessingUnit>& c) {
    c.field<&Self::releaseButton>(FieldFlags::Required)
        .field<&Self::wash_Particles>(FieldFlags::Required)
        .field<&Self::containerDoor>(FieldFlags::Required)
        .field<&Self::camPos>()
        .field<&Self::mainCam>(FieldFlags::Required)
        .field<&Self::task>()
        .field<&Self::btn_OrangeCutting>(FieldFlags::Required)
        .field<&Self::orangeForCutting>(FieldFlags::Required)
        .field<&Self::orangeSlice>(FieldFlags::Required)
        .field<&Self::orangeCuttingAnim>(FieldFlags::Required)
        .field<&Self::cuttingStartPos>(FieldFlags::Required)
        .field<&Self::orangeAtCuttingPos>(FieldFlags::Required)
        .field<&Self::slicesParent>()
        .field<&Self::slicesEndPos>(FieldFlags::Required)
        .field<&Self::sliceinJuicerPos>(FieldFlags::Required)
        .field<&Self::slicesCounter>()
        .field<&Self::progressBar>(FieldFlags::Required)
        .field<&Self::numToCut>()
        .field<&Self::juicePipes>(FieldFlags::Required)
        .field<&Self::juiceBotle>(FieldFlags::Required)
        .field<&Self::juiceBotle_Start_Pos>(FieldFlags::Required)
        .field<&Self::juiceBotle_Fill_Pos>(FieldFlags::Required)
        .field<&Self::juiceBotle_FinalPos>(FieldFlags::Required)
        .field<&Self::btn_JuiceFill>(FieldFlags::Required)
        .fields<&Self::jcBtl, &Self::jucieBtlCheck, &Self::juicesFillCounter, &Self::numToFill,
                &Self::progress_once, &Self::progress_once_1>()
        .methods<&Self::OnOrangeReleaseBtn, &Self::MoveCamToNewPos, &Self::OnOrangeCutting,
                 &Self::CuttingFunction, &Self::OrangeInatilizationForCutting, &Self::JuiceFillingProcess,
                 &Self::SizeOnTriggerStay, &Self::OnFillJuiceBtn, &Self::JuiceBotleToFinalPos>();
}

void OrangeProcessingUnit::Start() {
    StartCoroutine(Line());
}

Routine OrangeProcessingUnit::Line() {
    // The flights below use indices 0 to 6, so the list is checked once here before the camera
    // moves at all.
    if (camPos.size() < kCameraPoints) {
        engine().error(
            "OrangeProcessingUnit on '{}': camPos holds {} points, the line needs {}; it stays idle",
            gameObject().path(), camPos.size(), kCameraPoints);
        co_return;
    }
    // The intro flight, then the release.
    co_await flyTo(0, 5, 5);
    co_await flyTo(1, 5, 5);
    co_await flyTo(2, 3, 3);
    show(required<&Self::releaseButton>(), true);
    co_await released_;
    co_await WaitForSeconds{5};
    co_await MoveCamToNewPos();

    // Cutting: one orange at a time, each cut by the player's press.
    do {
        // The body runs before the count is tested, so even a target of 0 takes one orange. With a
        // target of 3 and a count starting at 0, sliced_ wakes this loop at 1, 2 and 3, and the
        // third ends it.
        co_await OrangeInatilizationForCutting();
        co_await sliced_;
    } while (slicesCounter < numToCut);
    setFill(0);
    co_await flyTo(5, 5, 3);
    // Not awaited on purpose of overlap: the camera's 5 s flight runs while the first bottle makes
    // its 8 s way to the pipes.
    flyTo(6, 5, 5);

    // Filling: one bottle at a time.
    do {
        co_await JuiceFillingProcess();
        co_await bottleGone_;
    } while (juicesFillCounter < numToFill);
    if (LevelManager* manager = gameManagerByTag(*this)) {
        manager->Game_Play();
    }
}

Tween OrangeProcessingUnit::flyTo(std::size_t index, float turnSeconds, float moveSeconds) {
    GameObject* camera = required<&Self::mainCam>();
    Transform* point = required<&Self::camPos>(index);
    if (camera == nullptr || point == nullptr) {
        return {};
    }
    // Only the move is returned, so awaiting it says nothing about the turn. After flyTo(3, 5, 3)
    // the caller goes on at 3 s, with 2 s of turning left.
    tweens(*this).rotateTo(camera->transform(), point->localEulerAngles(), turnSeconds);
    return tweens(*this).moveTo(camera->transform(), point->position(), moveSeconds);
}

void OrangeProcessingUnit::OnOrangeReleaseBtn() {
    show(required<&Self::containerDoor>(), false);
    show(required<&Self::releaseButton>(), false);
    show(required<&Self::wash_Particles>(), true);
    released_.invoke();
}

Routine OrangeProcessingUnit::MoveCamToNewPos() {
    co_await flyTo(3, 5, 3);
    co_await flyTo(4, 5, 3);
}

Routine OrangeProcessingUnit::OrangeInatilizationForCutting() {
    GameObject* original = required<&Self::orangeForCutting>();
    Transform* start = required<&Self::cuttingStartPos>();
    Transform* cutter = required<&Self::orangeAtCuttingPos>();
    if (original == nullptr || start == nullptr || cutter == nullptr) {
        co_return;
    }
    GameObject* orange = Instantiate(*original, start->position(), kNoRotation);
    // Set before the move begins, so CuttingFunction recognises the orange from its first contact,
    // even while it is still travelling.
    orange_ = orange;
    co_await tweens(*this).moveTo(orange->transform(), cutter->position(), 3);
    show(required<&Self::btn_OrangeCutting>(), true);
    // The flag stays true through the cutting loop and the first bottle sets it back, so the bar
    // is emptied once per loop. Emptying it for each orange would wipe out the progress shown.
    if (!progress_once) {
        showBar();
        progress_once = true;
        setFill(0);
        show(wash_Particles, true);
    }
}

void OrangeProcessingUnit::OnOrangeCutting() {
    if (Animator* machine = required<&Self::orangeCuttingAnim>()) {
        machine->SetInteger("CutOrange", 1);
        // Time 0 plays the state from its beginning, which is needed because each orange uses the
        // same state again.
        machine->Play("CuttingMachine", -1, 0);
    }
    show(required<&Self::btn_OrangeCutting>(), false);
}

Routine OrangeProcessingUnit::CuttingFunction(GameObject* other) {
    if (other == nullptr || other != orange_.get()) {
        co_return;
    }
    // Cleared before the first wait, so another contact by the same orange fails the test above
    // and can't produce a second slice.
    orange_ = nullptr;
    if (CapsuleCollider* capsule = other->GetComponent<CapsuleCollider>()) {
        engine().Destroy(capsule);
    }
    // The waits below may outlast the object, so it is kept as a Ref and read again afterwards
    // instead of trusting the raw pointer.
    const Ref<GameObject> orange = other;
    co_await WaitForSeconds{0.8f};
    GameObject* cut = orange.get();
    GameObject* original = required<&Self::orangeSlice>();
    if (cut == nullptr || original == nullptr) {
        co_return;
    }
    cut->SetActive(false);
    GameObject* parent = slicesParent.get();
    const Ref<GameObject> slice =
        Instantiate(*original, cut->transform().position() - Vec3(0, 0.1f, 0), kNoRotation,
                    parent != nullptr ? &parent->transform() : nullptr);
    co_await WaitForSeconds{2};
    Transform* end = required<&Self::slicesEndPos>();
    if (slice.get() == nullptr || end == nullptr) {
        co_return;
    }
    co_await tweens(*this).moveTo(slice->transform(), end->position(), 3);
    // Counted 0.8 + 2 + 3 = 5.8 s after the contact, and before sliced_ is raised, because Line
    // tests slicesCounter when it wakes.
    ++slicesCounter;
    setFill(share(slicesCounter, numToCut));
    sliced_.invoke();

    // On to the juicer, now a body of its own.
    GameObject* piece = slice.get();
    Transform* juicer = required<&Self::sliceinJuicerPos>();
    // Line has already been told about the slice, so leaving here costs only the trip to the
    // juicer, not the count. The next orange can arrive during the 6 s this trip takes.
    if (piece == nullptr || juicer == nullptr) {
        co_return;
    }
    auto* sphere = piece->AddComponent<SphereCollider>();
    sphere->radius = 0.18f;
    sphere->center = {0, 0.1f, 0};
    piece->AddComponent<Rigidbody>();
    co_await tweens(*this).moveTo(piece->transform(), juicer->position(), 6).setEase(Ease::Linear);
    engine().Destroy(slice.get());
}

Routine OrangeProcessingUnit::JuiceFillingProcess() {
    GameObject* original = required<&Self::juiceBotle>();
    Transform* start = required<&Self::juiceBotle_Start_Pos>();
    Transform* under = required<&Self::juiceBotle_Fill_Pos>();
    if (original == nullptr || start == nullptr || under == nullptr) {
        co_return;
    }
    GameObject* bottle = Instantiate(*original, start->position(), kNoRotation);
    // jcBtl is how SizeOnTriggerStay and JuiceBotleToFinalPos know which bottle is at work; it is
    // set before the bottle moves.
    jcBtl = bottle;
    co_await tweens(*this).moveTo(bottle->transform(), under->position(), 8);
    show(required<&Self::btn_JuiceFill>(), true);
    if (progress_once) {
        showBar();
        progress_once = false;
        setFill(0);
    }
}

void OrangeProcessingUnit::OnFillJuiceBtn() {
    show(required<&Self::juicePipes>(), true);
    show(required<&Self::btn_JuiceFill>(), false);
    // On the first press no bottle has been counted in this run, so emptying the bar loses
    // nothing; on later presses it would erase the share already filled.
    if (!progress_once_1) {
        showBar();
        progress_once_1 = true;
        setFill(0);
    }
}

Routine OrangeProcessingUnit::SizeOnTriggerStay(GameObject* other) {
    GameObject* bottle = jcBtl.get();
    // Contacts count only for objects within the current bottle's hierarchy, so anything else
    // touching the trigger is ignored.
    if (other == nullptr || bottle == nullptr || !other->transform().IsChildOf(bottle->transform())) {
        co_return;
    }
    BoxCollider* body = other->GetComponent<BoxCollider>();
    if (body == nullptr || !body->enabled()) {
        co_return;
    }
    // The collider's enabled state marks whether this object was handled. It goes off before the
    // wait, so repeated contacts during the 3 s scaling return early and don't schedule a second
    // departure.
    body->setEnabled(false);
    co_await tweens(*this).scaleTo(other->transform(), 1, 3);
    show(juicePipes, false);
    Invoke("JuiceBotleToFinalPos", 3);
}

Routine OrangeProcessingUnit::JuiceBotleToFinalPos() {
    Transform* exit = required<&Self::juiceBotle_FinalPos>();
    GameObject* bottle = jcBtl.get();
    // jucieBtlCheck is true while a bottle is on its way out; a second call in those 5 s would
    // otherwise count the same bottle twice.
    if (jucieBtlCheck || bottle == nullptr || exit == nullptr) {
        co_return;
    }
    show(btn_JuiceFill, false);
    jucieBtlCheck = true;
    co_await tweens(*this).moveTo(bottle->transform(), exit->position(), 5);
    engine().Destroy(jcBtl.get());
    jucieBtlCheck = false;
    // Raised before the event, since Line compares it with numToFill on waking. With a target of
    // 4, the first bottle fills the bar to 0.25.
    ++juicesFillCounter;
    setFill(share(juicesFillCounter, numToFill));
    bottleGone_.invoke();
}

void OrangeProcessingUnit::showBar() {
    if (Image* bar = required<&Self::progressBar>()) {
        bar->gameObject().SetActive(true);
    }
}

void OrangeProcessingUnit::setFill(float amount) {
    Image* bar = required<&Self::progressBar>();
    // The Image that fills is on the bar's first child, not on the bar itself, so the order of the
    // children matters. The child count is tested first because GetChild(0) needs one.
    Transform* child =
        bar != nullptr && bar->transform().childCount() > 0 ? bar->transform().GetChild(0) : nullptr;
    Image* fill = child != nullptr ? child->GetComponent<Image>() : nullptr;
    if (fill == nullptr) {
        if (bar != nullptr) {
            engine().error("OrangeProcessingUnit on '{}': progressBar has no Image on its first child",
                           gameObject().path());
        }
        return;
    }
    fill->setFillAmount(amount);
}

} // namespace furrow
