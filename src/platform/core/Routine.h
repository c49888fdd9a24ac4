#pragma once
// Timed routines: C++20 coroutines that read top to bottom like the designer's description of a
// sequence. A routine runs synchronously up to its first wait when started, then resumes in the
// routine phase of the frame its wait ends in. It stops when its object is deactivated or destroyed.
//
//   Routine Wash() {
//       co_await WaitForSeconds{2.0f};
//       co_await WaitSignal{tween.completion()};
//   }

#include "platform/core/Clock.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace furrow {

class Scheduler;

/// Identifies a signal that fires once (a tween's completion, for example).
struct SignalId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    [[nodiscard]] constexpr bool isNull() const noexcept { return generation == 0; }
    friend constexpr bool operator==(SignalId, SignalId) = default;
};

/// Identifies a started routine.
struct RoutineId {
    std::uint64_t value = 0;
    [[nodiscard]] constexpr bool isNull() const noexcept { return value == 0; }
    friend constexpr bool operator==(RoutineId, RoutineId) = default;
};

/// What a suspended routine waits for.
struct WaitState {
    enum class Kind : std::uint8_t { None, NextFrame, ScaledTime, UnscaledTime, Until, Signal, Routine };
    Kind kind = Kind::None;
    Ticks due = 0;
    std::int64_t frame = 0; // the frame the wait began in; time waits never end in that frame
    std::function<bool()> until;
    SignalId signal;
    RoutineId routine;
};

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        WaitState wait;

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() noexcept = default;
    Routine(Routine&& other) noexcept
        : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine to the scheduler, which then owns it.
    [[nodiscard]] Handle release() noexcept { return std::exchange(handle_, {}); }
    [[nodiscard]] bool valid() const noexcept { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle handle) noexcept
        : handle_(handle) {}
    Handle handle_;
};

namespace detail {
void beginWait(Routine::promise_type& promise, WaitState::Kind kind, double seconds);
} // namespace detail

/// Resumes in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::beginWait(h.promise(), WaitState::Kind::NextFrame, 0);
    }
    void await_resume() const noexcept {}
};

/// Resumes on the first frame at whose start `seconds` of scaled time have passed.
struct WaitForSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::beginWait(h.promise(), WaitState::Kind::ScaledTime, seconds);
    }
    void await_resume() const noexcept {}
};

/// As WaitForSeconds, in time that ignores the time scale.
struct WaitForSecondsRealtime {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::beginWait(h.promise(), WaitState::Kind::UnscaledTime, seconds);
    }
    void await_resume() const noexcept {}
};

/// Resumes in the first routine phase (from the next frame on) in which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::beginWait(h.promise(), WaitState::Kind::Until, 0);
        h.promise().wait.until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

/// Resumes in the first routine phase after the signal fired (a completed or killed tween).
struct WaitSignal {
    SignalId signal;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const {
        detail::beginWait(h.promise(), WaitState::Kind::Signal, 0);
        h.promise().wait.signal = signal;
    }
    void await_resume() const noexcept {}
};

/// Resumes when another routine has finished (or was stopped).
struct WaitRoutine {
    RoutineId routine;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const {
        detail::beginWait(h.promise(), WaitState::Kind::Routine, 0);
        h.promise().wait.routine = routine;
    }
    void await_resume() const noexcept {}
};

} // namespace furrow
