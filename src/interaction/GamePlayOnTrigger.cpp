#include "interaction/GamePlayOnTrigger.h"

#include "platform/physics/Collider.h"
#include "task/Tags.h"
#include "task/TaskReport.h"

namespace furrow {

FURROW_REGISTER(GamePlayOnTrigger)

void GamePlayOnTrigger::declare(ClassBuilder<GamePlayOnTrigger>& /*c*/) {}

void GamePlayOnTrigger::OnTriggerEnter(Collider* other) {
    if (!tags::isPlayer(other->gameObject())) {
        return;
    }
    if (LevelManager* manager = gameManagerByTag(*this)) {
        manager->Game_Play();
    }
    // Off even when no manager was found: the volume is spent either way, and a missing manager is
    // reported once rather than on every later entry.
    gameObject().SetActive(false);
}

} // namespace furrow
