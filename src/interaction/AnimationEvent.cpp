/*
 * Offers animation clips independent calls that keep no state here; the time scale they change
 * belongs to the engine's clock, and switching this object off does not put it back.
 */
#include "interaction/AnimationEvent.h"

#include "platform/core/Engine.h"
#include "task/TaskReport.h"

namespace furrow {

FURROW_REGISTER(AnimationEvent)

void AnimationEvent::declare(ClassBuilder<AnimationEvent>& c) {
    c.methods<&AnimationEvent::AnimationOver, &AnimationEvent::SlowMotion, &AnimationEvent::NormalTime,
              &AnimationEvent::SetMeFalse, &AnimationEvent::SendToParent>();
}

void AnimationEvent::AnimationOver() {
    if (LevelManager* manager = gameManagerInstance(*this)) {
        manager->Game_Play();
    }
}

void AnimationEvent::SlowMotion() {
    engine().clock().setTimeScale(0.5f);
}

// Sets the scale to 1 outright, so a different scale in force before SlowMotion is not restored.
void AnimationEvent::NormalTime() {
    engine().clock().setTimeScale(1);
}

void AnimationEvent::SetMeFalse() {
    gameObject().SetActive(false);
}

void AnimationEvent::SendToParent() {
    SendMessageUpwards("StartPlacing");
}

} // namespace furrow
