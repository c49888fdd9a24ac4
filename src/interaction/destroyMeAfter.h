#pragma once
// An object that removes itself `time` seconds after it is switched on. Every enable schedules
// its own removal; the first one due takes the object.

#include "platform/core/Declare.h"

namespace furrow {

class destroyMeAfter final : public Behaviour {
    FURROW_CLASS(destroyMeAfter, Behaviour)
    static void declare(ClassBuilder<destroyMeAfter>& c);

    float time = 3;

    void OnEnable() override;
    void DestroyMe() {}
};

} // namespace furrow
