#pragma once
// A finish volume: the player entering it reports the task to the level manager found by the tag
// "GameManager", and the volume switches itself off, so it reports once.

#include "platform/core/Declare.h"

namespace furrow {

class GamePlayOnTrigger final : public Behaviour {
    FURROW_CLASS(GamePlayOnTrigger, Behaviour)
    static void declare(ClassBuilder<GamePlayOnTrigger>& c);

    void OnTriggerEnter(Collider* other) override;
};

} // namespace furrow
