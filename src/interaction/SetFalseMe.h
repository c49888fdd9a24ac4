#pragma once
// An object that shows itself when the level starts and switches itself off `time` seconds later,
// once in its life: switched on again afterwards, it stays on.

#include "platform/core/Declare.h"

namespace furrow {

class SetFalseMe final : public Behaviour {
    FURROW_CLASS(SetFalseMe, Behaviour)
    static void declare(ClassBuilder<SetFalseMe>& c);

    float time = 3;

    void Start() override;
    void SetFalse();
};

} // namespace furrow
