/*
 * Keeps a scale tween going by letting the end of each one start the next in the opposite
 * direction.
 */
#include "interaction/DoScale.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

namespace furrow {

FURROW_REGISTER(DoScale)

namespace {

constexpr float kSmall = 0.03f;
constexpr float kLarge = 0.05f;
constexpr float kHalfPulseSeconds = 1;

} // namespace

void DoScale::declare(ClassBuilder<DoScale>& /*c*/) {}

void DoScale::Start() {
    pulse(true);
}

void DoScale::pulse(bool towardsSmall) {
    // The object may be destroyed while the tween runs; the Ref then gives null and the chain
    // ends.
    Ref<DoScale> self = this;
    engine()
        .service<TweenService>()
        .scaleTo(transform(), towardsSmall ? kSmall : kLarge, kHalfPulseSeconds)
        .onComplete([self, towardsSmall] {
            if (DoScale* scaler = self.get()) {
                scaler->pulse(!towardsSmall);
            }
        });
}

} // namespace furrow
