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
    auto& tweens = engine().service<TweenService>();
    const Vec3 to = a + b;
    tweens.moveAxisTo(transform(), Axis::X, to.x, deltaTime).setEase(Ease::Linear);
    tweens.moveAxisTo(transform(), Axis::Y, to.y, deltaTime).setEase(Ease::Linear);
    tweens.moveAxisTo(transform(), Axis::Z, to.z, deltaTime).setEase(Ease::Linear);
}

} // namespace furrow
