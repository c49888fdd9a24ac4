/*
 * Plays or pauses the listed tweens as a tagged object enters or leaves, skipping empty entries in
 * the list.
 */
#include "interaction/BaseFiller.h"

#include "platform/physics/Collider.h"
#include "platform/tween/TweenComponent.h"

namespace furrow {

FURROW_REGISTER(BaseFiller)

void BaseFiller::declare(ClassBuilder<BaseFiller>& c) {
    c.field<&BaseFiller::Tag>(FieldFlags::Tag).fields<&BaseFiller::stay, &BaseFiller::items>();
}

void BaseFiller::OnTriggerEnter(Collider* other) {
    if (!other->gameObject().CompareTag(Tag)) {
        return;
    }
    stay = true;
    for (const Ref<TweenComponent>& item : items) {
        if (TweenComponent* tween = item.get()) {
            tween->DOPlay();
        }
    }
}

// Objects inside are not counted: with two tagged objects in the volume, the first to leave pauses
// the tweens although the other is still there.
void BaseFiller::OnTriggerExit(Collider* other) {
    if (!other->gameObject().CompareTag(Tag)) {
        return;
    }
    stay = false;
    for (const Ref<TweenComponent>& item : items) {
        if (TweenComponent* tween = item.get()) {
            tween->DOPause();
        }
    }
}

} // namespace furrow
