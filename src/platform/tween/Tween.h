#pragma once
// A handle to a running tween of the TweenService. Setters chain:
//
//   tweens.moveTo(transform, target, 2.0f).setDelay(1).setEase(Ease::Linear).onComplete([&] { ... });
//
// The handle carries the tween's generation: once the tween has ended (completed, killed, or its
// target destroyed) every call on an old handle does nothing and every query reads "not active".

#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <span>

namespace furrow {

class TweenService;

/// How a tween with more than one loop plays its later loops.
enum class LoopType : std::uint8_t {
    /// Every loop runs from the start value to the end value.
    Restart,
    /// Loops alternate direction: start to end, end to start, ...
    Yoyo,
};

/// Names of the loop types as scene files write them.
[[nodiscard]] std::span<const EnumEntry> enumEntries(LoopType) noexcept;

/// Loop count that repeats for ever.
inline constexpr int kInfiniteLoops = -1;
/// The most loops a tween plays when it does not repeat for ever.
inline constexpr int kMaxLoops = 32767;

class Tween {
public:
    Tween() noexcept = default;
    Tween(TweenService* service, std::uint32_t index, std::uint32_t generation) noexcept
        : service_(service)
        , index_(index)
        , generation_(generation) {}

    /// Waits `seconds` before the tween starts (and before it reads its start value).
    Tween& setDelay(float seconds);
    Tween& setEase(Ease ease);
    /// Plays `loops` times (kInfiniteLoops: for ever, at most kMaxLoops otherwise); loops below 1
    /// other than kInfiniteLoops play once.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    /// Runs in time that ignores the engine's time scale.
    Tween& setUnscaled(bool unscaled = true);
    /// Rounds every applied position (or value) to whole numbers.
    Tween& setSnapping(bool snapping = true);
    /// Called once when the tween reaches its end (not when it is killed).
    Tween& onComplete(std::function<void()> callback);
    /// Only for sequences: `child` plays after the tweens appended before it; it no longer runs on
    /// its own. Its delay becomes a gap before it.
    Tween& append(Tween child);

    void pause();
    void play();
    /// Ends the tween where it stands; with `complete`, it first jumps to its end value and calls its
    /// completion callback. Either way its completion signal fires.
    void kill(bool complete = false);

    /// Not yet completed, killed or dropped.
    [[nodiscard]] bool isActive() const noexcept;
    /// Active and not paused.
    [[nodiscard]] bool isPlaying() const noexcept;
    /// Fires when the tween completes or is killed: `co_await WaitSignal{tween.completion()}`. Reads
    /// as fired for a null or ended handle.
    [[nodiscard]] SignalId completion() const noexcept;

    [[nodiscard]] bool isNull() const noexcept { return service_ == nullptr; }
    [[nodiscard]] std::uint32_t index() const noexcept { return index_; }
    [[nodiscard]] std::uint32_t generation() const noexcept { return generation_; }

private:
    TweenService* service_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace furrow
