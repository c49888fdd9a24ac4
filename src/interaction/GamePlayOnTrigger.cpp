#include "interaction/GamePlayOnTrigger.h"

#include "interaction/Tags.h"
#include "interaction/TaskReport.h"
#include "level/GameManager.h"
#include "platform/physics/Collider.h"

namespace furrow {

FURROW_REGISTER(GamePlayOnTrigger)

void GamePlayOnTrigger::declare(ClassBuilder<GamePlayOnTrigger>& /*c*/) {}

void GamePlayOnTrigger::OnTriggerEnter(Collider* other) {
    if (!tags::isPlayer(other->gameObject())) {
        return;
    }
    if (GameManager* manager = gameManagerByTag(*this)) {
        manager->Game_Play();
    }
    // Off even when no manager was found: the volume is spent either way, and a missing manager is
    // reported once rather than on every later entry.
    gameObject().SetActive(false);
}

} // namespace furrow
