/*
 * Applies the same push from Start and from each physics step, reading the forward direction
 * afresh every time.
 */
#include "interaction/MoveMyBall.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace furrow {

FURROW_REGISTER(MoveMyBall)

void MoveMyBall::declare(ClassBuilder<MoveMyBall>& c) {
    c.fields<&MoveMyBall::rd, &MoveMyBall::speed>();
}

void MoveMyBall::Start() {
    rd = GetComponent<Rigidbody>();
    if (!rd) {
        engine().error("MoveMyBall on '{}': no Rigidbody on its object to push", gameObject().path());
        return;
    }
    push();
}

void MoveMyBall::FixedUpdate() {
    push();
}

// Does nothing without a body, so the steps after a failed Start pass quietly.
void MoveMyBall::push() {
    if (Rigidbody* body = rd.get()) {
        body->AddForce(transform().forward() * static_cast<float>(speed) * engine().clock().deltaTime());
    }
}

} // namespace furrow
