#include "interaction/PlayerOnTriggerStay.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "task/Tags.h"
#include "task/TaskReport.h"

namespace furrow {

FURROW_REGISTER(PlayerOnTriggerStay)

namespace {

/// The level on which the vehicle is held in place before the report.
constexpr int kHoldingLevel = 6;

/// The player touches when the touching collider's object, or the object of the body it belongs
/// to, carries a player tag.
bool isPlayerContact(const Collision& collision) {
    if (collision.gameObject != nullptr && tags::isPlayer(*collision.gameObject)) {
        return true;
    }
    return collision.rigidbodyObject != nullptr && tags::isPlayer(*collision.rigidbodyObject);
}

} // namespace

void PlayerOnTriggerStay::declare(ClassBuilder<PlayerOnTriggerStay>& c) {
    c.fields<&PlayerOnTriggerStay::gb, &PlayerOnTriggerStay::parking_2_Check,
             &PlayerOnTriggerStay::parking_2>();
}

void PlayerOnTriggerStay::OnTriggerEnter(Collider* other) {
    GameObject& vehicle = other->gameObject();
    if (!tags::isPlayer(vehicle)) {
        return;
    }
    vehicle.SendMessageUpwards("OnPark");
    if (!parking_2_Check) {
        return;
    }
    if (GameObject* next = parking_2.get()) {
        next->SetActive(true);
    } else {
        engine().error("PlayerOnTriggerStay on '{}': parking_2_Check is set but parking_2 is not",
                       gameObject().path());
    }
}

void PlayerOnTriggerStay::OnCollisionEnter(const Collision& collision) {
    if (!isPlayerContact(collision)) {
        return;
    }
    LevelManager* manager = gameManagerByTag(*this);
    if (manager == nullptr) {
        return;
    }
    if (manager->levelNum == kHoldingLevel && collision.rigidbody != nullptr) {
        collision.rigidbody->constraints = RigidbodyConstraints::FreezeAll;
    }
    manager->Game_Play();
}

} // namespace furrow
