#include "ambient/CitizenMovement.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

#include <algorithm>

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
    ++chain_;
    forward_ = true;
    a = transform().localPosition();
    scheduleLeg(kFirstLegDelay);
}

void CitizenMovement::OnDisable() {
    engine().service<TweenService>().killTweensOf(transform());
}

void CitizenMovement::OnDestroy() {
    // A walker disabled earlier may still be walking a scheduled leg that would call back here.
    for (Tween& tween : legTweens_) {
        tween.kill();
    }
}

void CitizenMovement::scheduleLeg(float delaySeconds) {
    // Due as the scheduler reckons it: from the start of this frame.
    const Ticks delay = std::max<Ticks>(0, secondsToTicks(delaySeconds));
    scheduled_.push_back({engine().clock().frameStartTicks() + delay, chain_});
    Invoke("NextLeg", delaySeconds);
}

void CitizenMovement::NextLeg() {
    // The call that fires now is the earliest one scheduled; a call made by hand has none.
    const auto due =
        std::min_element(scheduled_.begin(), scheduled_.end(),
                         [](const ScheduledLeg& x, const ScheduledLeg& y) { return x.due < y.due; });
    if (due != scheduled_.end() && due->due <= engine().clock().frameStartTicks()) {
        const bool stale = due->chain != chain_;
        scheduled_.erase(due);
        if (stale) {
            return;
        }
    }
    walkLeg();
}

void CitizenMovement::walkLeg() {
    TweenService& tweens = engine().service<TweenService>();
    // Only one leg moves the walker: a leg begun by hand replaces the one under way.
    for (Tween& tween : legTweens_) {
        tween.kill();
    }
    Transform& walker = transform();
    a = walker.localPosition();
    const Vec3 end = forward_ ? a + b : a - b;
    const std::uint32_t chain = chain_;
    constexpr std::array<Axis, 3> kAxes{Axis::X, Axis::Y, Axis::Z};
    for (std::size_t i = 0; i < kAxes.size(); ++i) {
        legTweens_[i] = tweens.localMoveAxisTo(walker, kAxes[i], end[static_cast<int>(i)], deltaTime)
                            .setEase(Ease::Linear);
    }
    // The three axes end together: one of them ends the leg.
    legTweens_.back().onComplete([this, chain] { legEnded(chain); });
}

void CitizenMovement::legEnded(std::uint32_t chain) {
    if (chain != chain_) {
        return;
    }
    Transform& walker = transform();
    engine().service<TweenService>().rotateTo(walker, walker.eulerAngles() + Vec3(0, 180, 0), kTurnSeconds);
    forward_ = !forward_;
    scheduleLeg(kWaitBetweenLegs);
}

} // namespace furrow
