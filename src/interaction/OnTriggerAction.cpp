/*
 * Turns trigger contacts into designer-set actions and event lists. Awake prepares the object's
 * own collider and body; enter, stay and exit then each decide whether the toucher counts. With
 * useTag off, every contact only invokes the matching list. With it on, the toucher must carry one
 * of otherTags, and on entry the chosen actions change it before the list runs. Parking stands
 * apart from the contacts: it is called by name and glides a separate object into place.
 */
#include "interaction/OnTriggerAction.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenComponent.h"
#include "platform/tween/TweenService.h"
#include "task/Tags.h"

#include <algorithm>

namespace furrow {

FURROW_REGISTER(OnTriggerAction)

namespace {

// Shared by the move, the turn and the timer that frees the body, so the body is not released
// halfway.
constexpr float kParkingSeconds = 2;

TweenComponent* tweenOf(GameObject& object) {
    return object.GetComponent<TweenComponent>();
}

} // namespace

void OnTriggerAction::declare(ClassBuilder<OnTriggerAction>& c) {
    c.fields<&OnTriggerAction::useTag, &OnTriggerAction::deActiveFirstChild, &OnTriggerAction::destroyOther,
             &OnTriggerAction::playOtherTween, &OnTriggerAction::playOthersTweenOnChild,
             &OnTriggerAction::playMoveTransform, &OnTriggerAction::isKinematic, &OnTriggerAction::activeMesh,
             &OnTriggerAction::deactiveOtherColl, &OnTriggerAction::otherRdBody, &OnTriggerAction::onceEnter,
             &OnTriggerAction::onceExit>()
        .field<&OnTriggerAction::otherTags>(FieldFlags::Tag)
        .fields<&OnTriggerAction::otherTransformForParking, &OnTriggerAction::On_Trigger,
                &OnTriggerAction::On_Trigger_Stay, &OnTriggerAction::On_Trigger_Exit>()
        .methods<&OnTriggerAction::Parking>();
}

void OnTriggerAction::Awake() {
    if (auto* box = GetComponent<BoxCollider>()) {
        box->isTrigger = true;
    } else {
        engine().error("OnTriggerAction on '{}': no BoxCollider on its object to make a trigger",
                       gameObject().path());
    }
    if (!isKinematic) {
        return;
    }
    if (auto* body = GetComponent<Rigidbody>()) {
        body->isKinematic = true;
    } else {
        engine().error("OnTriggerAction on '{}': isKinematic is set but its object has no Rigidbody",
                       gameObject().path());
    }
}

// One matching tag is enough; an empty list matches nothing, so with useTag on no contact then
// counts.
bool OnTriggerAction::listed(const GameObject& toucher) const {
    return std::ranges::any_of(otherTags, [&](const std::string& tag) { return toucher.CompareTag(tag); });
}

void OnTriggerAction::missing(const GameObject& toucher, std::string_view action,
                              std::string_view what) const {
    engine().error("OnTriggerAction on '{}': {} is set but '{}' has no {}", gameObject().path(), action,
                   toucher.path(), what);
}

// Each action stands alone: one that lacks its component is reported and the rest still run.
void OnTriggerAction::applyActions(Collider& other) {
    GameObject& toucher = other.gameObject();
    if (deactiveOtherColl) {
        if (auto* box = toucher.GetComponent<BoxCollider>()) {
            box->setEnabled(false);
        } else {
            missing(toucher, "deactiveOtherColl", "BoxCollider");
        }
    }
    if (activeMesh) {
        if (auto* mesh = toucher.GetComponent<MeshRenderer>()) {
            mesh->setEnabled(true);
        } else {
            missing(toucher, "activeMesh", "MeshRenderer");
        }
    }
    if (otherRdBody) {
        // The body is asked of the collider and not looked up on the toucher, unlike the other
        // components here.
        if (Rigidbody* body = other.attachedRigidbody()) {
            body->isKinematic = false;
            body->useGravity = true;
        } else {
            missing(toucher, "otherRdBody", "Rigidbody");
        }
    }
    if (playOtherTween) {
        if (TweenComponent* tween = tweenOf(toucher)) {
            tween->DOPlay();
            // Without its tag the toucher no longer matches otherTags, unless that list holds the
            // untagged name itself. Later entries then do not replay the tween, and its stay and
            // exit are ignored too.
            toucher.setTag(std::string(tags::Untagged));
        } else {
            missing(toucher, "playOtherTween", "TweenComponent");
        }
    }
    // Null when the toucher has no children. The child's tween then counts as missing and is
    // reported, while deActiveFirstChild is passed over silently.
    Transform* firstChild = toucher.transform().GetChild(0);
    if (playOthersTweenOnChild) {
        if (TweenComponent* tween = firstChild ? tweenOf(firstChild->gameObject()) : nullptr) {
            tween->DOPlay();
            toucher.setTag(std::string(tags::Untagged));
        } else {
            missing(toucher, "playOthersTweenOnChild", "TweenComponent on its first child");
        }
    }
    if (deActiveFirstChild && firstChild != nullptr) {
        firstChild->gameObject().SetActive(false);
    }
}

void OnTriggerAction::OnTriggerEnter(Collider* other) {
    // Without tags neither the actions nor destroyOther apply, even if their flags are set.
    if (!useTag) {
        On_Trigger.Invoke();
        return;
    }
    GameObject& toucher = other->gameObject();
    if (!listed(toucher)) {
        return;
    }
    applyActions(*other);
    On_Trigger.Invoke();
    // The toucher goes last, so that every other step of this contact (the actions and the calls
    // of the list) still reaches it; it disappears at the end of the frame.
    if (destroyOther) {
        engine().Destroy(&toucher);
    }
}

void OnTriggerAction::OnTriggerStay(Collider* other) {
    if (!useTag) {
        On_Trigger_Stay.Invoke();
        return;
    }
    // With tags on, the stay list runs once in total and not once per visit, since nothing here
    // sets onceEnter again. An unlisted toucher does not use it up.
    if (onceEnter && listed(other->gameObject())) {
        // Cleared before the call, so a listener that sets onceEnter again is not overwritten.
        onceEnter = false;
        On_Trigger_Stay.Invoke();
    }
}

void OnTriggerAction::OnTriggerExit(Collider* other) {
    if (!useTag || listed(other->gameObject())) {
        On_Trigger_Exit.Invoke();
    }
}

// Moves and turns the parked object together over two seconds. Both transforms must be set; a body
// on the object is optional and is held still for physics meanwhile.
void OnTriggerAction::Parking(Transform* parkTransform) {
    Transform* parked = required<&OnTriggerAction::otherTransformForParking>();
    if (parked == nullptr) {
        return;
    }
    if (parkTransform == nullptr) {
        engine().error("OnTriggerAction on '{}': Parking called without a parking transform",
                       gameObject().path());
        return;
    }
    // Held as a Ref because the completion callback below runs two seconds later and has to check
    // that the body still exists.
    Ref<Rigidbody> body = parked->GetComponent<Rigidbody>();
    if (body) {
        // Frozen so that physics does not work against the tweens. The callback clears all
        // constraints, so any the body had before parking are not restored.
        body->constraints = RigidbodyConstraints::FreezeAll;
    }
    tweens(*this).moveTo(*parked, parkTransform->position(), kParkingSeconds).setEase(Ease::Linear);
    tweens(*this).rotateTo(*parked, parkTransform->eulerAngles(), kParkingSeconds).setEase(Ease::Linear);
    if (body) {
        // A tween of this relay's scale to itself: a timer that changes nothing and ends with the
        // move, after which the parked body may move again.
        tweens(*this).scaleTo(transform(), transform().localScale(), kParkingSeconds).onComplete([body] {
            if (Rigidbody* freed = body.get()) {
                freed->constraints = RigidbodyConstraints::None;
            }
        });
    }
}

} // namespace furrow
