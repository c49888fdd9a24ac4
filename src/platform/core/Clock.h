#pragma once
// Simulated time in integer ticks, so frames, fixed steps and waits are exact and every headless
// run of the same script is identical. Nothing here reads the wall clock.

#include <cstdint>

namespace furrow {

using Ticks = std::int64_t;

/// Ticks per second: divisible by every frame rate offered (30, 50, 60, 72, 90, 100, 120, 144,
/// 240...) and by the 0.02 s fixed step.
inline constexpr Ticks kTicksPerSecond = 3603600;

[[nodiscard]] constexpr double ticksToSeconds(Ticks ticks) noexcept {
    return static_cast<double>(ticks) / kTicksPerSecond;
}
[[nodiscard]] Ticks secondsToTicks(double seconds) noexcept;

class Clock {
public:
    /// Frame length in ticks; rounded when `framesPerSecond` does not divide the tick rate.
    void setFramesPerSecond(int framesPerSecond) noexcept;
    [[nodiscard]] Ticks frameTicks() const noexcept { return frameTicks_; }
    [[nodiscard]] Ticks fixedStepTicks() const noexcept { return fixedStepTicks_; }
    void setFixedStep(double seconds) noexcept;

    /// The global time scale; 0 stops scaled time (waits, fixed steps, scaled tweens).
    [[nodiscard]] float timeScale() const noexcept { return timeScale_; }
    void setTimeScale(float scale) noexcept { timeScale_ = scale < 0 ? 0 : scale; }

    /// Scaled time at the start of the current frame (inside a fixed step: that step's time).
    [[nodiscard]] float time() const noexcept;
    [[nodiscard]] Ticks timeTicks() const noexcept { return inFixedStep_ ? fixedTimeTicks_ : timeTicks_; }
    [[nodiscard]] Ticks frameStartTicks() const noexcept { return timeTicks_; }
    [[nodiscard]] float unscaledTime() const noexcept {
        return static_cast<float>(ticksToSeconds(unscaledTicks_));
    }
    [[nodiscard]] Ticks unscaledTicks() const noexcept { return unscaledTicks_; }
    [[nodiscard]] float fixedTime() const noexcept {
        return static_cast<float>(ticksToSeconds(fixedTimeTicks_));
    }

    /// Frame length times the time scale; inside a fixed step, the fixed step.
    [[nodiscard]] float deltaTime() const noexcept;
    [[nodiscard]] Ticks deltaTicks() const noexcept {
        return inFixedStep_ ? fixedStepTicks_ : scaledFrameTicks_;
    }
    [[nodiscard]] float unscaledDeltaTime() const noexcept {
        return static_cast<float>(ticksToSeconds(frameTicks_));
    }
    [[nodiscard]] float fixedDeltaTime() const noexcept {
        return static_cast<float>(ticksToSeconds(fixedStepTicks_));
    }

    /// Frames begun so far; the first frame is 1.
    [[nodiscard]] std::int64_t frameCount() const noexcept { return frameCount_; }
    [[nodiscard]] bool inFixedStep() const noexcept { return inFixedStep_; }

    // Driven by the engine's frame loop.
    void beginFrame() noexcept;
    [[nodiscard]] bool beginFixedStep() noexcept;
    void endFixedStep() noexcept;
    void endFrame() noexcept;

private:
    Ticks frameTicks_ = kTicksPerSecond / 60;
    Ticks fixedStepTicks_ = kTicksPerSecond / 50;
    float timeScale_ = 1.0f;
    Ticks scaledFrameTicks_ = 0;
    Ticks timeTicks_ = 0;
    Ticks unscaledTicks_ = 0;
    Ticks fixedTimeTicks_ = 0;
    Ticks fixedAccumulator_ = 0;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace furrow
