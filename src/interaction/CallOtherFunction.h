#pragma once
// An animation-event target on the roulette wheel's objects whose call does nothing.

#include "platform/core/Declare.h"

namespace furrow {

class CallOtherFunction final : public Behaviour {
    FURROW_CLASS(CallOtherFunction, Behaviour)
    static void declare(ClassBuilder<CallOtherFunction>& c);

    /// The roulette table's component; kept for scenes that set it, never read.
    Ref<Behaviour> obj;

    void CallAnimationEvent() {}
};

} // namespace furrow
