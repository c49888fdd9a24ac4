/*
 * Hangs loads on a lifting point by making them its children, in two ways. Bodies with the right
 * tag are taken by the trigger volume as long as `Picked` is false; attach() takes the designer's
 * object, sets `Picked` and so closes the volume. The lock opens again through SetPicked, or
 * through make_PickAgain after a wait. Because the lock and the count are static, a change made by
 * one lifting point acts on the others at once.
 */
#include "cranes/AttachOnCollision_QR2.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "shell/Preferences.h"
#include "task/Tags.h"

namespace furrow {

FURROW_REGISTER(AttachOnCollision_QR2)

bool AttachOnCollision_QR2::Picked = false;
int AttachOnCollision_QR2::count = 0;

namespace {

constexpr float kLockSeconds = 2;

/// Levels in which the attached object rides on its own kinematic body.
bool keepsItsBody(int level) {
    return level == 7 || level == 9;
}

/// Levels whose attaches are counted.
bool countsAttaches(int level) {
    return level == 5 || level == 7 || level == 9;
}

} // namespace

void AttachOnCollision_QR2::declare(ClassBuilder<AttachOnCollision_QR2>& c) {
    c.fields<&AttachOnCollision_QR2::placeBase, &AttachOnCollision_QR2::PickObject,
             &AttachOnCollision_QR2::btnDrop, &AttachOnCollision_QR2::AttachObjectPosition,
             &AttachOnCollision_QR2::attachSound, &AttachOnCollision_QR2::specialTransform>()
        .methods<&AttachOnCollision_QR2::SetPicked, &AttachOnCollision_QR2::attach,
                 &AttachOnCollision_QR2::make_PickAgain, &AttachOnCollision_QR2::LateGet>();
}

// Static values outlive a level, so they are reset here. A lifting point that starts later also
// resets them for those already running.
void AttachOnCollision_QR2::Start() {
    Picked = false;
    count = 0;
    Invoke("LateGet", 2);
}

void AttachOnCollision_QR2::OnTriggerEnter(Collider* other) {
    if (other == nullptr || Picked) {
        return;
    }
    GameObject& body = other->gameObject();
    if (!body.CompareTag(tags::PlacingBody)) {
        return;
    }
    // The lock is left alone: several bodies may hang here one after another.
    body.transform().SetParent(&transform(), true);
    // The body's first child object is switched off once it hangs; a body without children is just
    // attached.
    if (Transform* first = body.transform().GetChild(0)) {
        first->gameObject().SetActive(false);
    }
}

void AttachOnCollision_QR2::SetPicked(bool value) {
    Picked = value;
}

// Does not test `Picked`, so a repeated call goes through the whole attachment again and is
// counted again in the counted levels. Without a PickObject the lock and the count stay as they
// were.
void AttachOnCollision_QR2::attach() {
    GameObject* object = required<&AttachOnCollision_QR2::PickObject>();
    if (object == nullptr) {
        return;
    }
    Picked = true;
    object->transform().SetParent(&transform(), true);
    // The level decides two things separately: level 7 keeps the body and counts, level 5 removes
    // the body and counts, level 3 removes the body and does not count.
    const int level = Preferences::Instance().Level();
    if (keepsItsBody(level)) {
        keepBodyStill(*object);
    } else {
        refitAndDropBody(*object);
    }
    if (countsAttaches(level)) {
        ++count;
    }
}

void AttachOnCollision_QR2::keepBodyStill(GameObject& object) {
    if (auto* body = object.GetComponent<Rigidbody>()) {
        body->useGravity = false;
        // A kinematic body is not moved by forces, so the load follows its new parent instead of
        // falling or swinging away.
        body->isKinematic = true;
    }
}

void AttachOnCollision_QR2::refitAndDropBody(GameObject& object) {
    // An object that had no box collider gets none; the new box takes its size from the renderers,
    // not from the old box.
    if (auto* box = object.GetComponent<BoxCollider>()) {
        engine().Destroy(box);
        object.AddComponent<BoxCollider>()->FitToRenderers();
    }
    if (auto* body = object.GetComponent<Rigidbody>()) {
        engine().Destroy(body);
    }
}

// Objects entering the volume during the wait are still ignored. The base is looked up after the
// wait, so one destroyed meanwhile is skipped. The attached load is not released here.
Routine AttachOnCollision_QR2::make_PickAgain() {
    co_await WaitForSeconds{kLockSeconds};
    Picked = false;
    if (GameObject* base = placeBase.get()) {
        if (auto* body = base->GetComponent<Rigidbody>()) {
            engine().Destroy(body);
        }
    }
}

// `col` is taken by value so that the coroutine keeps its own handle across the wait; a reference
// could outlive the caller's variable.
Routine AttachOnCollision_QR2::rigidbodySetting(Ref<GameObject> col, float time) {
    co_await WaitForSeconds{time};
    GameObject* object = col.get();
    Rigidbody* body = object != nullptr ? object->GetComponent<Rigidbody>() : nullptr;
    if (body == nullptr) {
        engine().error("AttachOnCollision_QR2 on '{}': {}, gravity left as it is", gameObject().path(),
                       object == nullptr ? "no object (or it is gone)" : "the object has no Rigidbody");
        co_return;
    }
    body->useGravity = false;
}

void AttachOnCollision_QR2::LateGet() {}

} // namespace furrow
