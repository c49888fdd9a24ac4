#pragma once
// A volume that disappears when the player enters it (a marker, a hint, a pick-up).

#include "platform/core/Declare.h"

namespace furrow {

class SetFalseOnTrigger final : public Behaviour {
    FURROW_CLASS(SetFalseOnTrigger, Behaviour)
    static void declare(ClassBuilder<SetFalseOnTrigger>& c);

    void OnTriggerEnter(Collider* other) override;
};

} // namespace furrow
