#pragma once
// A pulsing marker: from the first frame its uniform scale goes to 0.03 in one second, then to
// 0.05 in one second, and again, for as long as the object lives. Each tween starts where the
// last one ended, and only one runs at a time. A marker hidden and shown again pulses again from
// where its scale stands.

#include "platform/core/Declare.h"
#include "platform/tween/Tween.h"

namespace furrow {

class DoScale final : public Behaviour {
    FURROW_CLASS(DoScale, Behaviour)
    static void declare(ClassBuilder<DoScale>& c);

    void Start() override;
    void OnEnable() override;

private:
    Routine Pulse();

    RoutineId pulse_;
    Tween half_; // the half pulse under way
};

} // namespace furrow
