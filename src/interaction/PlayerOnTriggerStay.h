#pragma once
// A parking spot for the player's vehicle. Its trigger tells the entering vehicle it is parked
// ("OnPark", sent up from the vehicle) and may open a second spot; a solid contact with the player
// reports the task, and on level 6 first holds the vehicle where it stands.

#include "platform/core/Declare.h"

namespace furrow {

class PlayerOnTriggerStay final : public Behaviour {
    FURROW_CLASS(PlayerOnTriggerStay, Behaviour)
    static void declare(ClassBuilder<PlayerOnTriggerStay>& c);

    /// Kept for scenes that set it; nothing reads it.
    Ref<GameObject> gb;
    bool parking_2_Check = false;
    Ref<GameObject> parking_2;

    void OnTriggerEnter(Collider* other) override;
    void OnCollisionEnter(const Collision& collision) override;
};

} // namespace furrow
