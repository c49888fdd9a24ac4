#pragma once
// Methods for animation clips to call at given moments: the end of a clip completing a task step,
// slow motion and back, the animated object switching itself off, and a "StartPlacing" message
// sent up the hierarchy.

#include "platform/core/Declare.h"

namespace furrow {

class AnimationEvent final : public Behaviour {
    FURROW_CLASS(AnimationEvent, Behaviour)
    static void declare(ClassBuilder<AnimationEvent>& c);

    /// Reports the task step to the running level manager.
    void AnimationOver();
    /// Half speed for the whole game, until NormalTime or the next time-scale change.
    void SlowMotion();
    void NormalTime();
    void SetMeFalse();
    /// Sends "StartPlacing" up from this object. No component takes it in that form, so the
    /// engine reports the missing receiver.
    void SendToParent();
};

} // namespace furrow
