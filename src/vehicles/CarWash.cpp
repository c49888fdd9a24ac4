/*
 * Runs the stages of a car wash as timed routines, started by name with the object that touched a
 * bay. The first three resolve the car with carOf and keep the resulting references across their
 * waits, so the car that is held is also the one let go. The helpers skip missing parts: with an
 * empty Car the jets, panels and waits still run, but no body is held and no look changes. The
 * camera switched on in the first stage stays on until the fourth.
 */
#include "vehicles/CarWash.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenService.h"
#include "task/SetActive.h"
#include "task/Tags.h"
#include "task/TaskReport.h"

namespace furrow {

FURROW_REGISTER(CarWash)

namespace {
/// The station's child whose animator (the brushes) the first rinse switches on.
constexpr int kRinseAnimatorChild = 4;
// Well below the 6 s wait of the soap stage, so the car stands on the marker long before its look
// changes.
constexpr float kIntoBaySeconds = 1;
} // namespace

void CarWash::declare(ClassBuilder<CarWash>& c) {
    c.fields<&CarWash::myCam, &CarWash::soapParticles_1, &CarWash::waterParticle_2, &CarWash::waterParticle_3,
             &CarWash::veh_Constrols, &CarWash::sequence, &CarWash::Parking_1, &CarWash::Parking_2,
             &CarWash::Parking_3>()
        .methods<&CarWash::OnPark_1, &CarWash::OnPark_2, &CarWash::OnPark_3, &CarWash::OnPark_4>();
}

Routine CarWash::OnPark_1(GameObject* gb) {
    const Car car = carOf(gb, "OnPark_1");
    // The freeze stops physics from moving the body while the tween below moves the root
    // transform.
    hold(car, true);
    Transform* root = car.root.get();
    if (GameObject* bay = required<&CarWash::Parking_1>()) {
        if (root != nullptr) {
            root->setLocalEulerAngles(bay->transform().localEulerAngles());
            tweens(*this).moveTo(*root, bay->transform().position(), kIntoBaySeconds);
        }
        bay->SetActive(false);
    }
    if (GameObject* drivingCamera = engine().FindWithTag(tags::VehCam)) {
        drivingCamera->SetActive(false);
    }
    setActive<&CarWash::myCam>(*this, true);
    setEmission(soapParticles_1, true);
    showControls(false, false);
    co_await WaitForSeconds{6};
    // The look is swapped after 6 s while the soap is still running; the jets stop a second later,
    // and then the car is let go.
    showLook(car, 0, false);
    showLook(car, 1, true);
    co_await WaitForSeconds{1};
    setEmission(soapParticles_1, false);
    hold(car, false);
    showControls(true, false);
}

Routine CarWash::OnPark_2(GameObject* gb) {
    const Car car = carOf(gb, "OnPark_2");
    hold(car, true);
    setActive<&CarWash::Parking_2>(*this, false);
    setEmission(waterParticle_2, true);
    // The child count is tested first: index 4 needs at least five children, otherwise the missing
    // animator is logged and the rinse goes on without it.
    Transform* brushes =
        transform().childCount() > kRinseAnimatorChild ? transform().GetChild(kRinseAnimatorChild) : nullptr;
    if (Animator* animator = brushes != nullptr ? brushes->GetComponent<Animator>() : nullptr) {
        animator->setEnabled(true);
    } else {
        engine().error("CarWash on '{}': no child {} with an Animator for the rinse", gameObject().path(),
                       kRinseAnimatorChild);
    }
    showControls(false, false);
    co_await WaitForSeconds{8};
    setEmission(waterParticle_2, false);
    // The water has stopped, but the car stays held for 3 more seconds, 11 s in all.
    co_await WaitForSeconds{3};
    hold(car, false);
    showControls(true, false);
}

Routine CarWash::OnPark_3(GameObject* gb) {
    const Car car = carOf(gb, "OnPark_3");
    hold(car, true);
    setActive<&CarWash::Parking_3>(*this, false);
    setEmission(waterParticle_3, true);
    showControls(false, false);
    co_await WaitForSeconds{8};
    showLook(car, 1, false);
    setEmission(waterParticle_3, false);
    hold(car, false);
    // The first two stages give back just the first panel; this one shows both.
    showControls(true, true);
}

Routine CarWash::OnPark_4(GameObject* /*gb*/) {
    report();
    setActive<&CarWash::myCam>(*this, false);
    co_await WaitForSeconds{5};
    report();
}

// Climbs from the touching object to its parent and on to the root. The body is searched from the
// parent upwards, so it may sit on the parent, the root or higher. Root and body must both be
// found, or neither is returned.
CarWash::Car CarWash::carOf(GameObject* contact, const char* stage) const {
    Transform* parent = contact != nullptr ? contact->transform().parent() : nullptr;
    Transform* root = parent != nullptr ? parent->parent() : nullptr;
    Rigidbody* body = parent != nullptr ? parent->gameObject().GetComponentInParent<Rigidbody>() : nullptr;
    if (root == nullptr || body == nullptr) {
        engine().error("CarWash on '{}': {} from '{}', which is not two levels below a car root with a "
                       "Rigidbody; the car is left alone",
                       gameObject().path(), stage, contact != nullptr ? contact->path() : "nothing");
        return {};
    }
    return {body, root};
}

void CarWash::hold(const Car& car, bool held) {
    if (Rigidbody* body = car.body.get()) {
        body->constraints = held ? RigidbodyConstraints::FreezeAll : RigidbodyConstraints::None;
    }
}

void CarWash::showControls(bool first, bool second) const {
    GameObject* panels = required<&CarWash::veh_Constrols>();
    if (panels == nullptr) {
        return;
    }
    const bool shown[] = {first, second};
    // A missing second child is skipped, so a station with one panel works too.
    for (int i = 0; i < 2; ++i) {
        if (Transform* panel =
                i < panels->transform().childCount() ? panels->transform().GetChild(i) : nullptr) {
            panel->gameObject().SetActive(shown[i]);
        }
    }
}

void CarWash::setEmission(const Ref<ParticleSystem>& jets, bool on) {
    if (ParticleSystem* system = jets.get()) {
        system->emission.enabled = on;
    }
}

void CarWash::showLook(const Car& car, int index, bool shown) {
    Transform* root = car.root.get();
    if (Transform* look = root != nullptr && index < root->childCount() ? root->GetChild(index) : nullptr) {
        look->gameObject().SetActive(shown);
    }
}

void CarWash::report() const {
    if (LevelManager* manager = gameManagerByTag(*this)) {
        manager->Game_Play();
    }
}

} // namespace furrow
