#pragma once
// Switches the worker between its pick and throw poses at animation moments, through the int
// parameter "Abc" of `anm` (1 pick, 2 throw).

#include "platform/core/Declare.h"

namespace furrow {

class Animator;

class ThrowAnim final : public Behaviour {
    FURROW_CLASS(ThrowAnim, Behaviour)
    static void declare(ClassBuilder<ThrowAnim>& c);

    Ref<Animator> anm;

    void OnPickAnim();
    void OnThrowAnimSwitch();
    /// The throw's follow-through, a second later.
    void OnThrowAnim() { Invoke("OnThrow", 1); }
    void OnThrow() {}

private:
};

} // namespace furrow
