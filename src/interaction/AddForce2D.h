#pragma once
// A launched 2D body: when the level starts it gets one push of `thrust` along its object's up
// direction (in the X-Y plane).

#include "platform/core/Declare.h"

namespace furrow {

class Rigidbody2D;

class AddForce2D final : public Behaviour {
    FURROW_CLASS(AddForce2D, Behaviour)
    static void declare(ClassBuilder<AddForce2D>& c);

    float thrust = 5;
    /// The 2D body of this object, taken at start.
    Ref<Rigidbody2D> rb;

    void Start() override;
};

} // namespace furrow
