/*
 * Runs an endless coroutine that shrinks and grows the object, waiting for each tween before
 * starting the next.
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
    pulse_ = StartCoroutine(Pulse());
}

void DoScale::OnEnable() {
    // Shown again after Start: hiding the marker stopped its pulse.
    if (!pulse_.isNull()) {
        // The unfinished tween is killed along with its coroutine; left running, it would write
        // the same scale as the new pulse.
        StopCoroutine(pulse_);
        half_.kill();
        pulse_ = StartCoroutine(Pulse());
    }
}

Routine DoScale::Pulse() {
    for (;;) {
        co_await (half_ = tweens(*this).scaleTo(transform(), kSmall, kHalfPulseSeconds));
        co_await (half_ = tweens(*this).scaleTo(transform(), kLarge, kHalfPulseSeconds));
    }
}

} // namespace furrow
