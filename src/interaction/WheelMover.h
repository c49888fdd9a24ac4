#pragma once
// A spinning wheel or fan: every frame it turns about each of its own axes whose flag is set, in
// the order X, Y, Z, by direction x turnSpeed degrees (per frame, not per second).

#include "platform/core/Declare.h"

namespace furrow {

class WheelMover final : public Behaviour {
    FURROW_CLASS(WheelMover, Behaviour)
    static void declare(ClassBuilder<WheelMover>& c);

    float turnSpeed = 10;
    bool X = false;
    bool Y = false;
    bool Z = false;
    /// 1 turns forwards, -1 backwards.
    float direction = 1;

    void Update() override;
};

} // namespace furrow
