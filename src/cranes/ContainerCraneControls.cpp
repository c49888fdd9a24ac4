/*
 * Runs the loading cycle of a container crane as a chain of callbacks. OnParkingActive opens the
 * cycle: it hides the spot, arms the hook, makes a container and starts the animation.
 * OnObjAttached then hangs the container on the hook and remembers it in `carried_`, and
 * OnObjDetached passes it to the receiver, sets `isProcessed` and schedules ActiveParking, which
 * offers the spot for the next round. The hook's box collider doubles as the latch that lets one
 * container be caught per cycle.
 */
#include "cranes/ContainerCraneControls.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Instantiate.h"
#include "platform/tween/TweenService.h"

namespace furrow {

FURROW_REGISTER(ContainerCraneControls)

bool ContainerCraneControls::isProcessed = true;

namespace {

constexpr float kHangBelow = 2.09f;       // the container hangs this far below the hook
constexpr float kParkingAgainSeconds = 4; // after a hand-over

} // namespace

void ContainerCraneControls::declare(ClassBuilder<ContainerCraneControls>& c) {
    c.field<&ContainerCraneControls::hook>(FieldFlags::Required)
        .field<&ContainerCraneControls::myAnim>()
        .field<&ContainerCraneControls::container>(FieldFlags::Required)
        .field<&ContainerCraneControls::InstPos>(FieldFlags::Required)
        .field<&ContainerCraneControls::parkHere>(FieldFlags::Required)
        .methods<&ContainerCraneControls::OnObjAttached, &ContainerCraneControls::OnObjDetached,
                 &ContainerCraneControls::ActiveParking, &ContainerCraneControls::OnParkingActive>();
}

void ContainerCraneControls::Start() {
    myAnim = GetComponent<Animator>();
    if (!myAnim) {
        engine().error("ContainerCraneControls on '{}': no Animator on this object, the loading cannot play",
                       gameObject().path());
    }
    // Missing parts of the bay are named once here; the steps that need them are left out.
    static_cast<void>(required<&ContainerCraneControls::hook>());
    static_cast<void>(required<&ContainerCraneControls::container>());
    static_cast<void>(required<&ContainerCraneControls::InstPos>());
    static_cast<void>(required<&ContainerCraneControls::parkHere>());
}

// Null when the hook or its collider is missing; callers then leave out the latch and carry on.
BoxCollider* ContainerCraneControls::hookCollider() const noexcept {
    GameObject* object = hook.get();
    return object != nullptr ? object->GetComponent<BoxCollider>() : nullptr;
}

void ContainerCraneControls::OnObjAttached(GameObject* other) {
    GameObject* hookObject = required<&ContainerCraneControls::hook>();
    if (hookObject == nullptr) {
        return;
    }
    if (other == nullptr) {
        engine().error("ContainerCraneControls on '{}': no container given, nothing attached",
                       gameObject().path());
        return;
    }
    if (BoxCollider* catcher = hookCollider()) {
        // Contacts of one physics step all arrive, even after the first switched the hook off.
        if (!catcher->enabled()) {
            return;
        }
        // Stays off until OnParkingActive switches it on for the next truck, so further contacts
        // in this cycle are turned away.
        catcher->setEnabled(false);
    }
    Transform& hookTransform = hookObject->transform();
    // The offset runs straight down the Y axis from the hook's position: a hook at height 12 puts
    // the container at 12 - 2.09 = 9.91. The container is placed first and parented after.
    tweens(*this).moveTo(other->transform(), hookTransform.position() - Vec3{0, kHangBelow, 0}, 0);
    other->transform().SetParent(&hookTransform, true);
    carried_ = other;
}

// The load is checked again because it may have been destroyed or moved to another parent since it
// was caught. With no receiver given, it stays on the hook and `carried_` keeps it.
void ContainerCraneControls::OnObjDetached(GameObject* other) {
    GameObject* load = carried_.get();
    GameObject* hookObject = hook.get();
    const bool onHook =
        load != nullptr && hookObject != nullptr && load->transform().parent() == &hookObject->transform();
    if (onHook && other != nullptr) {
        if (auto* box = load->GetComponent<BoxCollider>()) {
            // The container was carried as a passive object; from here it is solid and falls under
            // gravity, so it can settle on the receiver.
            box->isTrigger = false;
        }
        if (auto* body = load->GetComponent<Rigidbody>()) {
            body->isKinematic = false;
            body->useGravity = true;
        }
        load->transform().SetParent(&other->transform(), true);
        carried_ = nullptr;
    }
    // An empty hook still completes the cycle: the truck may go and the spot comes back.
    isProcessed = true;
    Invoke("ActiveParking", kParkingAgainSeconds);
}

// Showing the spot lets the next truck trigger OnParkingActive, which starts the cycle again.
void ContainerCraneControls::ActiveParking() {
    if (GameObject* spot = parkHere.get()) {
        spot->SetActive(true);
    }
}

void ContainerCraneControls::OnParkingActive(GameObject* /*other*/) {
    // Cleared before the loading starts, so a truck waiting on this flag does not take the
    // previous hand-over for its own.
    isProcessed = false;
    if (GameObject* spot = parkHere.get()) {
        spot->SetActive(false);
    }
    if (BoxCollider* catcher = hookCollider()) {
        // Must be on before the animation brings the hook down, since OnObjAttached returns at
        // once while this collider is off.
        catcher->setEnabled(true);
    }
    const GameObject* original = container.get();
    const Transform* at = InstPos.get();
    if (original != nullptr && at != nullptr) {
        // The copy is not stored: the crane gets to know it when OnObjAttached is called with it.
        Instantiate(*original, at->position(), Quat{1, 0, 0, 0});
    }
    if (Animator* animator = myAnim.get()) {
        // Comes last, because the animation's relays call back into this object and need the armed
        // hook and the new container.
        animator->SetInteger("ContainerCrane", 1);
        animator->Play("ContainerCraneAutoLoad", -1, 0);
    }
}

} // namespace furrow
