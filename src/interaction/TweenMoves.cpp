/*
 * Runs as a chain of calls queued by name: OnEnable, then RecordStart, then MoveByOffset, which
 * starts the tweens.
 */
#include "interaction/TweenMoves.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

namespace furrow {

FURROW_REGISTER(TweenMoves)

void TweenMoves::declare(ClassBuilder<TweenMoves>& c) {
    c.fields<&TweenMoves::a, &TweenMoves::b, &TweenMoves::deltaTime>()
        .methods<&TweenMoves::RecordStart, &TweenMoves::MoveByOffset>();
}

void TweenMoves::OnEnable() {
    a = transform().position();
    Invoke("RecordStart", 0);
}

void TweenMoves::RecordStart() {
    a = transform().position();
    Invoke("MoveByOffset", 0);
}

void TweenMoves::MoveByOffset() {
    // World space: a (1, 0, 2) with b (0, 3, 0) gives (1, 3, 2).
    const Vec3 to = a + b;
    // Equal length and linear easing on the three axes make the path straight.
    tweens(*this).moveAxisTo(transform(), Axis::X, to.x, deltaTime).setEase(Ease::Linear);
    tweens(*this).moveAxisTo(transform(), Axis::Y, to.y, deltaTime).setEase(Ease::Linear);
    tweens(*this).moveAxisTo(transform(), Axis::Z, to.z, deltaTime).setEase(Ease::Linear);
}

} // namespace furrow
