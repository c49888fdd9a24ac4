/*
 * Turns a trigger contact into the next stage message, using the wash's sequence as the state the
 * bays share. Start must have found the CarWash before a contact can count.
 */
#include "vehicles/CarWashParking.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "task/Tags.h"
#include "vehicles/CarWash.h"

#include <algorithm>

namespace furrow {

FURROW_REGISTER(CarWashParking)

void CarWashParking::declare(ClassBuilder<CarWashParking>& c) {
    c.fields<&CarWashParking::Seq>();
}

void CarWashParking::Start() {
    Seq = gameObject().GetComponentInParent<CarWash>();
}

void CarWashParking::OnTriggerEnter(Collider* other) {
    GameObject& contact = other->gameObject();
    if (!tags::isPlayer(contact)) {
        return;
    }
    CarWash* wash = required<&CarWashParking::Seq>();
    if (wash == nullptr) {
        return;
    }
    GameObject* body = other->attachedRigidbodyObject();
    // Keyed by the body's object, so several colliders of one car count as the same car.
    const Ref<GameObject> car = body != nullptr ? body : &contact;
    if (std::ranges::find(served_, car) != served_.end()) {
        return;
    }
    const bool firstBay = CompareTag(tags::Park_1);
    const char* stage = nullptr;
    if (firstBay) {
        if (wash->sequence == 0) {
            stage = "OnPark_1";
        }
    } else if (wash->sequence >= 1 && wash->sequence <= 3) {
        static constexpr const char* kLaterStages[] = {"OnPark_2", "OnPark_3", "OnPark_4"};
        // With sequence 2 the index is 1, which starts OnPark_3.
        stage = kLaterStages[wash->sequence - 1];
    }
    if (stage == nullptr) {
        return;
    }
    wash->sequence += 1;
    // Recorded after a stage is chosen: a car that enters too early is not marked and can come
    // back. The contact itself is sent, because carOf climbs from it.
    served_.push_back(car);
    SendMessageUpwards(stage, MessageArg::of(&contact));
}

} // namespace furrow
