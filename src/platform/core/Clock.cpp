/*
 * Keeps time as whole ticks, so long sums do not drift, and converts to float seconds on reading.
 * A frame runs as beginFrame(), then beginFixedStep() and endFixedStep() in pairs until the first
 * returns false, then endFrame(), which adds the frame to the totals.
 */
#include "platform/core/Clock.h"

#include <cmath>

namespace furrow {

Ticks secondsToTicks(double seconds) noexcept {
    return static_cast<Ticks>(std::llround(seconds * kTicksPerSecond));
}

void Clock::setFramesPerSecond(int framesPerSecond) noexcept {
    if (framesPerSecond > 0) {
        frameTicks_ = std::llround(static_cast<double>(kTicksPerSecond) / framesPerSecond);
    }
}

void Clock::setFixedStep(double seconds) noexcept {
    const Ticks ticks = secondsToTicks(seconds);
    // The rounded ticks are tested, not the seconds: a tiny step that rounds to 0 would let
    // beginFixedStep() return true forever.
    if (ticks > 0) {
        fixedStepTicks_ = ticks;
    }
}

float Clock::time() const noexcept {
    return static_cast<float>(ticksToSeconds(timeTicks()));
}

float Clock::deltaTime() const noexcept {
    return static_cast<float>(ticksToSeconds(deltaTicks()));
}

void Clock::beginFrame() noexcept {
    ++frameCount_;
    // The scale is read once per frame, so a change made during a frame applies from the next one.
    scaledFrameTicks_ =
        timeScale_ == 1.0f ? frameTicks_ : std::llround(static_cast<double>(frameTicks_) * timeScale_);
    fixedAccumulator_ += scaledFrameTicks_;
}

bool Clock::beginFixedStep() noexcept {
    if (fixedAccumulator_ < fixedStepTicks_) {
        return false;
    }
    // The remainder waits for the next frame. With a 0.02 s step, a 0.05 s frame runs two steps
    // and leaves 0.01 s, so the next such frame runs three.
    fixedAccumulator_ -= fixedStepTicks_;
    inFixedStep_ = true;
    return true;
}

void Clock::endFixedStep() noexcept {
    fixedTimeTicks_ += fixedStepTicks_;
    inFixedStep_ = false;
}

void Clock::endFrame() noexcept {
    timeTicks_ += scaledFrameTicks_;
    // The unscaled total grows by the full frame even when the time scale is 0.
    unscaledTicks_ += frameTicks_;
}

} // namespace furrow
