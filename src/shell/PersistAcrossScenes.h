#pragma once
// Keeps the first object that carries it alive across scene loads. One flag serves every object
// with this component for the whole run, so the copy that arrives when the start scene is loaded
// again destroys itself and the persistent services exist once.

#include "platform/core/Declare.h"

namespace furrow {

class PersistAcrossScenes final : public Behaviour {
    FURROW_CLASS(PersistAcrossScenes, Behaviour)
    static void declare(ClassBuilder<PersistAcrossScenes>& c);

    /// Set once the first keep-alive object of the run was marked; never cleared.
    static bool created;

    void Awake() override;
};

} // namespace furrow
