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
    /// Only for sequences: `child` plays alongside the step appended last (both begin together).
    Tween& join(Tween child);
    /// Only for sequences: a pause of `seconds` after what was appended before.
    Tween& appendInterval(float seconds);
    /// Only for sequences: calls `callback` once the sequence has played what was appended before
    /// (on every forward pass).
    Tween& appendCallback(std::function<void()> callback);

    void pause();
    void play();
    /// Ends the tween where it stands; with `complete`, it first jumps to its end value and calls its
    /// completion callback. Either way the routines awaiting it resume.
    void kill(bool complete = false);

    /// Not yet completed, killed or dropped.
    [[nodiscard]] bool isActive() const noexcept;
    /// Active and not paused.
    [[nodiscard]] bool isPlaying() const noexcept;
    /// `co_await tween` resumes in the phase the tween completes or is killed in (the tween phase,
    /// or the call that killed it); at once for a null or ended handle. A tween in a sequence
    /// resumes its waiters each time the sequence passes its end.
    class Awaiter;
    [[nodiscard]] Awaiter operator co_await() const noexcept;

    [[nodiscard]] bool isNull() const noexcept { return service_ == nullptr; }
    [[nodiscard]] std::uint32_t index() const noexcept { return index_; }
    [[nodiscard]] std::uint32_t generation() const noexcept { return generation_; }

private:
    void linkWaiter(detail::Waiter& waiter) const noexcept;

    TweenService* service_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

class Tween::Awaiter {
public:
    explicit Awaiter(Tween tween) noexcept
        : tween_(tween) {}
    [[nodiscard]] bool await_ready() const noexcept { return !tween_.isActive(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        tween_.linkWaiter(waiter_);
        waiter_.suspend(*h.promise().routine);
    }
    void await_resume() const noexcept {}

private:
    Tween tween_;
    detail::WokenWait waiter_;
};

inline Tween::Awaiter Tween::operator co_await() const noexcept {
    return Awaiter(*this);
}

} // namespace furrow
