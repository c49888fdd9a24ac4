/*
 * Hides its own object, not the toucher, on player entry.
 */
#include "interaction/SetFalseOnTrigger.h"

#include "platform/physics/Collider.h"
#include "task/Tags.h"

namespace furrow {

FURROW_REGISTER(SetFalseOnTrigger)

void SetFalseOnTrigger::declare(ClassBuilder<SetFalseOnTrigger>& /*c*/) {}

void SetFalseOnTrigger::OnTriggerEnter(Collider* other) {
    // Tests the collider's own object; a tag on a parent does not count.
    if (tags::isPlayer(other->gameObject())) {
        gameObject().SetActive(false);
    }
}

} // namespace furrow
