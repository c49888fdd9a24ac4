#pragma once
// A pulsing marker: from the first frame its uniform scale goes to 0.03 in one second, then to
// 0.05 in one second, and again, for as long as the object lives. Each tween starts where the
// last one ended, and only one runs at a time.

#include "platform/core/Declare.h"

namespace furrow {

class DoScale final : public Behaviour {
    FURROW_CLASS(DoScale, Behaviour)
    static void declare(ClassBuilder<DoScale>& c);

    void Start() override;

private:
    void pulse(bool towardsSmall);
};

} // namespace furrow
