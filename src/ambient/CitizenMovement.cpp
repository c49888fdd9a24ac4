#include "ambient/CitizenMovement.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

namespace furrow {

FURROW_REGISTER(CitizenMovement)

namespace {

constexpr float kFirstLegDelay = 0.5f;
constexpr float kTurnSeconds = 1;
constexpr float kWaitBetweenLegs = 2;

} // namespace

void CitizenMovement::declare(ClassBuilder<CitizenMovement>& c) {
    c.fields<&CitizenMovement::a, &CitizenMovement::b, &CitizenMovement::deltaTime>()
        .methods<&CitizenMovement::NextLeg>();
}

void CitizenMovement::OnEnable() {
    forward_ = true;
    a = transform().localPosition();
    CancelInvoke(nextLeg_);
    nextLeg_ = Invoke("NextLeg", kFirstLegDelay);
}

void CitizenMovement::OnDisable() {
    // A leg cut short ends the patrol; a leg still to come keeps its call.
    StopCoroutine(leg_);
    tweens(*this).killTweensOf(transform());
}

void CitizenMovement::NextLeg() {
    StopCoroutine(leg_);
    leg_ = StartCoroutine(Leg());
}

Routine CitizenMovement::Leg() {
    // Only one leg moves the walker: a leg begun by hand replaces the one under way.
    for (Tween& tween : legTweens_) {
        tween.kill();
    }
    Transform& walker = transform();
    a = walker.localPosition();
    const Vec3 end = forward_ ? a + b : a - b;
    constexpr std::array<Axis, 3> kAxes{Axis::X, Axis::Y, Axis::Z};
    for (std::size_t i = 0; i < kAxes.size(); ++i) {
        legTweens_[i] = tweens(*this)
                            .localMoveAxisTo(walker, kAxes[i], end[static_cast<int>(i)], deltaTime)
                            .setEase(Ease::Linear);
    }
    co_await legTweens_.back(); // the three axes end together
    tweens(*this).rotateTo(walker, walker.eulerAngles() + Vec3(0, 180, 0), kTurnSeconds);
    forward_ = !forward_;
    nextLeg_ = Invoke("NextLeg", kWaitBetweenLegs);
}

} // namespace furrow
