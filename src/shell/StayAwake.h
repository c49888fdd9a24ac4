#pragma once
// Keeps the first object that carries it alive across scene loads (its own flag, separate from
// PersistAcrossScenes) and keeps the screen from sleeping. Every copy sets the never-sleep timeout,
// the one that destroys itself too.

#include "platform/core/Declare.h"

namespace furrow {

class StayAwake final : public Behaviour {
    FURROW_CLASS(StayAwake, Behaviour)
    static void declare(ClassBuilder<StayAwake>& c);

    /// Set once the first object of the run was marked; never cleared.
    static bool created;

    void Awake() override;
};

} // namespace furrow
