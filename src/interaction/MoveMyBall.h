#pragma once
// A rolling ball pushed along its forward direction: at start and on every physics step its body
// gets the force forward x speed x the step's time.

#include "platform/core/Declare.h"

namespace furrow {

class Rigidbody;

class MoveMyBall final : public Behaviour {
    FURROW_CLASS(MoveMyBall, Behaviour)
    static void declare(ClassBuilder<MoveMyBall>& c);

    /// The body of this object, taken at start.
    Ref<Rigidbody> rd;
    int speed = 0;

    void Start() override;
    void FixedUpdate() override;

private:
    void push();
};

} // namespace furrow
