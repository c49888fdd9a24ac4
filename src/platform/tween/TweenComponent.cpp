/*
 * Puts one tween of the service under an object's control and lets scenes configure it and code
 * play, pause or kill it by name. Start() and DOPlay() both lead to create(), which picks the
 * service call for the configured type and keeps the handle. Three flags, not the handle alone,
 * decide what a later call does, since an ended handle cannot tell a finished tween from one
 * stopped elsewhere.
 */
#include "platform/tween/TweenComponent.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

namespace furrow {

FURROW_REGISTER(TweenComponent)

std::span<const EnumEntry> enumEntries(TweenType) noexcept {
    static constexpr EnumEntry entries[] = {
        {"Move", static_cast<int>(TweenType::Move)},
        {"LocalMove", static_cast<int>(TweenType::LocalMove)},
        {"Rotate", static_cast<int>(TweenType::Rotate)},
        {"LocalRotate", static_cast<int>(TweenType::LocalRotate)},
        {"Scale", static_cast<int>(TweenType::Scale)},
        {"ShakePosition", static_cast<int>(TweenType::ShakePosition)},
    };
    return entries;
}

void TweenComponent::declare(ClassBuilder<TweenComponent>& c) {
    c.fields<&TweenComponent::type, &TweenComponent::to, &TweenComponent::duration, &TweenComponent::delay,
             &TweenComponent::ease, &TweenComponent::loops, &TweenComponent::loopType,
             &TweenComponent::autoPlay>()
        .methods<&TweenComponent::DOPlay, &TweenComponent::DOPause, &TweenComponent::DOKill>();
}

void TweenComponent::Start() {
    if (autoPlay && !created_ && !heldBack_) {
        create();
    }
}

void TweenComponent::OnDestroy() {
    tween_.kill();
}

void TweenComponent::DOPlay() {
    heldBack_ = false;
    // An inactive handle without over_ means something else ended the tween, so a new one is made
    // from the object's present state.
    if (!created_ || (!over_ && !tween_.isActive())) {
        create();
    } else {
        tween_.play();
    }
}

void TweenComponent::DOPause() {
    if (created_) {
        tween_.pause();
    } else {
        heldBack_ = true;
    }
}

void TweenComponent::DOKill() {
    tween_.kill();
    // Marking it created as well keeps a later Start() from making the tween when the kill came
    // first.
    created_ = true;
    over_ = true;
}

void TweenComponent::create() {
    created_ = true;
    TweenService& tweens = engine().service<TweenService>();
    Transform& target = transform();
    switch (type) {
    case TweenType::Move:
        tween_ = tweens.moveTo(target, to, duration);
        break;
    case TweenType::LocalMove:
        tween_ = tweens.localMoveTo(target, to, duration);
        break;
    case TweenType::Rotate:
        tween_ = tweens.rotateTo(target, to, duration);
        break;
    case TweenType::LocalRotate:
        tween_ = tweens.localRotateTo(target, to, duration);
        break;
    case TweenType::Scale:
        tween_ = tweens.scaleTo(target, to, duration);
        break;
    case TweenType::ShakePosition:
        tween_ = tweens.shakePosition(target, duration, to);
        break;
    }
    // The callback holds this; OnDestroy() kills the tween without completing it, so the callback
    // does not outlive the component.
    tween_.setDelay(delay).setEase(ease).setLoops(loops, loopType).onComplete([this] { over_ = true; });
}

} // namespace furrow
