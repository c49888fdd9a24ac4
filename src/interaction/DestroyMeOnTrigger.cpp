/*
 * Adds one belt segment for each exit of a tagged collider, so the supply of new segments is paced
 * by the old ones leaving.
 */
#include "interaction/DestroyMeOnTrigger.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Instantiate.h"
#include "task/Tags.h"

namespace furrow {

FURROW_REGISTER(DestroyMeOnTrigger)

void DestroyMeOnTrigger::declare(ClassBuilder<DestroyMeOnTrigger>& c) {
    c.field<&DestroyMeOnTrigger::newBelt>(FieldFlags::Required)
        .field<&DestroyMeOnTrigger::newBeltPos>(FieldFlags::Required)
        .field<&DestroyMeOnTrigger::beltLength>(FieldFlags::Required);
}

void DestroyMeOnTrigger::OnTriggerExit(Collider* other) {
    if (!other->gameObject().CompareTag(tags::Belt)) {
        return;
    }
    // The three references are read together, so one message covers them all and no segment is
    // made from a partial set.
    GameObject* segment = newBelt.get();
    Transform* start = newBeltPos.get();
    GameObject* belt = beltLength.get();
    if (segment == nullptr || start == nullptr || belt == nullptr) {
        engine().error("DestroyMeOnTrigger on '{}': newBelt, newBeltPos and beltLength must all be set, "
                       "no segment added",
                       gameObject().path());
        return;
    }
    // Only the position of newBeltPos is used; turning that transform does not turn the new
    // segment.
    Instantiate(*segment, start->position(), Quat{1, 0, 0, 0}, &belt->transform());
}

} // namespace furrow
