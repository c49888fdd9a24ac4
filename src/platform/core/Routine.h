#pragma once
// Timed routines: C++20 coroutines that read top to bottom like the designer's description of a
// sequence. A routine runs synchronously up to its first wait when started, then resumes in the
// routine phase of the frame its time wait ends in, or at once where what it waits for happens (a
// button's click in the UI phase, a tween's end in the tween phase, another routine's end). It stops
// when its object is deactivated or destroyed, or when stopped; stopping is safe at any point, also
// from inside the routine itself or one it waits for: a routine stopped while it runs goes on to its
// next wait and ends there.
//
//   Task<int> CountTaps(Button& button) {         // a step that returns a value
//       for (int i = 0; i < 3; ++i) {
//           co_await button.onClick;             // no listener to remove: the wait ends with the routine
//       }
//       co_return 3;
//   }
//   Routine Serve() {
//       const int taps = co_await CountTaps(*bell); // runs inline, resumes here when it ends
//       co_await tweens.moveTo(tray, counter, 0.5f);
//       if (co_await WaitAny(WaitFor(pay.onClick), Timeout(10)) == 1) { ... }
//   }

#include "platform/core/Clock.h"
#include "platform/core/Waiters.h"

#include <array>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace furrow {

class Behaviour;
class Scheduler;

/// Identifies a started routine.
struct RoutineId {
    std::uint64_t value = 0;
    [[nodiscard]] constexpr bool isNull() const noexcept { return value == 0; }
    friend constexpr bool operator==(RoutineId, RoutineId) = default;
};

/// Identifies one delayed call (Invoke, InvokeRepeating): CancelInvoke(id) cancels that call alone.
struct InvokeId {
    std::uint64_t value = 0;
    [[nodiscard]] constexpr bool isNull() const noexcept { return value == 0; }
    friend constexpr bool operator==(InvokeId, InvokeId) = default;
};

/// What a suspended routine waits for.
struct WaitState {
    enum class Kind : std::uint8_t {
        None,
        NextFrame,
        ScaledTime,
        UnscaledTime,
        Until,
        /// Something that wakes the routine itself: an event, a tween, other routines.
        Woken,
    };
    Kind kind = Kind::None;
    Ticks due = 0;
    std::int64_t frame = 0; // the frame the wait began in; time waits never end in that frame
    std::function<bool()> until;
};

namespace detail {

/// What the scheduler keeps of a started routine; it lives in the routine's outermost frame.
struct RoutineState {
    Scheduler* scheduler = nullptr;
    const Clock* clock = nullptr;
    RoutineId id;
    std::coroutine_handle<> top;  // the outermost frame
    std::coroutine_handle<> leaf; // the innermost frame, the one that waits
    WaitState wait;
    WaiterList ended; // waits for this routine's end (WaitRoutine, WaitAll, WaitAny)
    // The component's routines, in the order they started, chained through their states so that
    // stopping one component's routines never looks at the others'. `owner` is null once the
    // routine has left the chain (it ended, or its owner stopped it while it runs).
    Behaviour* owner = nullptr;
    RoutineState* previousOfOwner = nullptr;
    RoutineState* nextOfOwner = nullptr;
    bool running = false;
    bool stopRequested = false;
};

struct PromiseBase {
    /// The started routine this frame runs in (its own state when it is the outermost frame).
    RoutineState* routine = nullptr;
    RoutineState own;
    /// The frame that awaits this one inline; resumed when this one ends.
    std::coroutine_handle<> parent;
    bool failed = false;

    struct FinalAwaiter {
        [[nodiscard]] bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> frame) noexcept {
            return frame.promise().finish();
        }
        void await_resume() const noexcept {}
    };

    // Frames come from the scene objects' memory, in large pages beside the components that run
    // them: the routine phase looks at every waiting routine of a crowd in every frame.
    [[nodiscard]] static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    /// A throw ends the whole routine (its parents included) with one error line.
    void unhandled_exception() noexcept;
    /// The frame to run next once this one ended: its parent, unless the routine failed.
    std::coroutine_handle<> finish() noexcept;
};

template <class T>
struct ValuePromise : PromiseBase {
    std::optional<T> value;
    template <class U>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }
};
template <>
struct ValuePromise<void> : PromiseBase {
    void return_void() noexcept {}
};

/// Begins a wait of the routine `frame` runs in.
void beginWait(RoutineState& routine, WaitState::Kind kind, double seconds);
/// Resumes a routine whose wait was ended by what it waited for.
void wake(RoutineState& routine);

} // namespace detail

/// A routine step that can be awaited inline (`co_await Step()`) and may return a value.
template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::ValuePromise<T> {
        Task get_return_object() noexcept { return Task(Handle::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() noexcept = default;
    Task(Task&& other) noexcept
        : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    /// Hands the coroutine to the scheduler, which then owns it.
    [[nodiscard]] Handle release() noexcept { return std::exchange(handle_, {}); }
    [[nodiscard]] bool valid() const noexcept { return static_cast<bool>(handle_); }

    // Awaiting runs the step inline, in the routine that awaits it.
    [[nodiscard]] bool await_ready() const noexcept { return !handle_; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        promise_type& child = handle_.promise();
        child.routine = parent.promise().routine;
        child.parent = parent;
        child.routine->leaf = handle_;
        return handle_;
    }
    decltype(auto) await_resume() {
        if constexpr (!std::is_void_v<T>) {
            return std::move(*handle_.promise().value);
        }
    }

private:
    explicit Task(Handle handle) noexcept
        : handle_(handle) {}
    void reset() noexcept {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

/// A routine that can be started (StartCoroutine) or awaited.
using Routine = Task<void>;

/// Resumes in the next frame's routine phase.
struct NextFrame {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const noexcept {
        // The most common wait, kept inline: every frame of a looping routine goes through it.
        detail::RoutineState& routine = *h.promise().routine;
        routine.wait.kind = WaitState::Kind::NextFrame;
        routine.wait.frame = routine.clock->frameCount();
    }
    void await_resume() const noexcept {}
};

/// Resumes on the first frame at whose start `seconds` of scaled time have passed.
struct WaitForSeconds {
    double seconds = 0;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::beginWait(*h.promise().routine, WaitState::Kind::ScaledTime, seconds);
    }
    void await_resume() const noexcept {}
};

/// As WaitForSeconds, in time that ignores the time scale.
struct WaitForSecondsRealtime {
    double seconds = 0;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::beginWait(*h.promise().routine, WaitState::Kind::UnscaledTime, seconds);
    }
    void await_resume() const noexcept {}
};

/// Resumes in the first routine phase (from the next frame on) in which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::RoutineState& routine = *h.promise().routine;
        detail::beginWait(routine, WaitState::Kind::Until, 0);
        routine.wait.until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

namespace detail {
/// Suspends a routine until `waiter` is woken (by the list it was linked into).
struct WokenWait : Waiter {
    RoutineState* routine = nullptr;
    void suspend(RoutineState& waiting) noexcept;
};
/// Links `waiter` into the end of the routine `id`; false when it is not running.
bool waitForEnd(Scheduler& scheduler, RoutineId id, Waiter& waiter) noexcept;
} // namespace detail

/// Resumes as soon as another routine has ended (or was stopped); at once if it is not running.
struct WaitRoutine {
    RoutineId routine;
    detail::WokenWait waiter{};
    [[nodiscard]] bool await_ready() const noexcept { return routine.isNull(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) noexcept {
        detail::RoutineState& waiting = *h.promise().routine;
        if (!detail::waitForEnd(*waiting.scheduler, routine, waiter)) {
            return false;
        }
        waiter.suspend(waiting);
        return true;
    }
    void await_resume() const noexcept {}
};

namespace detail {

/// Starts `routine` as a routine of its own of the object `waiting` belongs to.
RoutineId startBeside(RoutineState& waiting, Routine routine);
void stopBeside(RoutineState& waiting, RoutineId id) noexcept;

/// Runs routines side by side as routines of the awaiting one's object, and resumes it when all
/// of them (or the first of them) ended. The others are stopped once the first ends (WaitAny) or
/// when the awaiting routine is stopped.
template <std::size_t N, bool Any>
class Join {
public:
    explicit Join(std::array<Routine, N> routines) noexcept
        : routines_(std::move(routines)) {}
    Join(const Join&) = delete;
    Join& operator=(const Join&) = delete;
    ~Join() { stopRunning(); }

    [[nodiscard]] bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        waiting_ = h.promise().routine;
        for (std::size_t i = 0; i < N && !finished(); ++i) {
            ended_[i].join = this;
            ended_[i].index = i;
            ended_[i].wake = &Join::childEnded;
            ids_[i] = startBeside(*waiting_, std::move(routines_[i]));
            if (!waitForEnd(*waiting_->scheduler, ids_[i], ended_[i])) {
                record(i);
            }
        }
        if (finished()) {
            stopRunning();
            return false;
        }
        waiting_->wait.kind = WaitState::Kind::Woken;
        return true;
    }
    /// WaitAny: the index of the routine that ended first.
    auto await_resume() const noexcept {
        if constexpr (Any) {
            return first_;
        }
    }

private:
    struct Ended : Waiter {
        Join* join = nullptr;
        std::size_t index = 0;
    };

    [[nodiscard]] bool finished() const noexcept { return Any ? first_ >= 0 : endedCount_ == N; }
    void record(std::size_t index) noexcept {
        ++endedCount_;
        if (first_ < 0) {
            first_ = static_cast<int>(index);
        }
    }
    void stopRunning() noexcept {
        for (std::size_t i = 0; i < N; ++i) {
            ended_[i].unlink();
            if (!ids_[i].isNull()) {
                stopBeside(*waiting_, ids_[i]);
                ids_[i] = {};
            }
        }
    }
    static void childEnded(Waiter& waiter) {
        auto& ended = static_cast<Ended&>(waiter);
        Join& join = *ended.join;
        join.ids_[ended.index] = {};
        join.record(ended.index);
        if (join.finished() && join.waiting_->wait.kind == WaitState::Kind::Woken) {
            join.stopRunning();
            wake(*join.waiting_);
        }
    }

    std::array<Routine, N> routines_;
    std::array<Ended, N> ended_{};
    std::array<RoutineId, N> ids_{};
    RoutineState* waiting_ = nullptr;
    std::size_t endedCount_ = 0;
    int first_ = -1;
};

} // namespace detail

/// Runs the routines side by side and resumes when every one of them has ended.
template <class... Routines>
auto WaitAll(Routines&&... routines) {
    return detail::Join<sizeof...(Routines), false>({Routine(std::forward<Routines>(routines))...});
}

/// Runs the routines side by side and resumes when the first of them ends, with its index; the
/// others are stopped.
template <class... Routines>
auto WaitAny(Routines&&... routines) {
    return detail::Join<sizeof...(Routines), true>({Routine(std::forward<Routines>(routines))...});
}

/// A routine that only waits `seconds` of scaled time: the timeout of a WaitAny.
Routine Timeout(double seconds);

/// A routine that ends when `awaitable` (an event, a tween...) has happened, for WaitAll and
/// WaitAny. What it waits for must outlive the wait.
template <class Awaitable>
Routine WaitFor(Awaitable& awaitable) {
    co_await awaitable;
}

} // namespace furrow
