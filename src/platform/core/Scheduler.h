#pragma once
// Delayed calls by name, timed routines and one-shot signals of an engine. All of them run in the
// routine phase of a frame: first the delayed calls that are due, then the routines whose wait ended.

#include "platform/core/Clock.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <vector>

namespace furrow {

class Behaviour;
class Logger;
struct MethodInfo;

class Scheduler {
public:
    Scheduler(Clock& clock, Logger& logger);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// The scheduler of the engine that runs now.
    [[nodiscard]] static Scheduler* current() noexcept;

    // Timed routines
    /// Runs the routine up to its first wait; it then belongs to `owner`.
    RoutineId start(Behaviour& owner, Routine routine);
    void stop(RoutineId routine);
    void stopAll(Behaviour& owner);
    [[nodiscard]] bool isRunning(RoutineId routine) const noexcept;
    [[nodiscard]] std::size_t runningCount() const noexcept;

    // Delayed calls by name
    /// Calls `method` on `owner` after `delaySeconds`, then every `repeatSeconds` if that is > 0.
    void invoke(Behaviour& owner, const MethodInfo& method, double delaySeconds, double repeatSeconds = 0);
    void cancel(const Behaviour& owner, std::uint64_t methodHash);
    void cancelAll(Behaviour& owner);
    [[nodiscard]] bool isPending(const Behaviour& owner, std::uint64_t methodHash) const noexcept;
    [[nodiscard]] bool anyPending(const Behaviour& owner) const noexcept;

    // Signals
    [[nodiscard]] SignalId createSignal();
    void fire(SignalId signal);
    [[nodiscard]] bool hasFired(SignalId signal) const noexcept;

    /// The routine phase: due delayed calls, then due routines.
    void runDue();

    // Used by the awaitables.
    void beginWait(Routine::promise_type& promise, WaitState::Kind kind, double seconds);
    [[nodiscard]] const Clock& clock() const noexcept { return clock_; }

private:
    struct RoutineEntry {
        Routine::Handle handle;
        ObjectId owner;
        RoutineId id;
    };
    struct DelayedCall {
        ObjectId owner;
        const MethodInfo* method = nullptr;
        Ticks due = 0;
        Ticks repeat = 0;
        bool live = true;
    };
    struct SignalSlot {
        std::uint32_t generation = 1;
    };

    [[nodiscard]] bool waitEnded(const WaitState& wait) const;
    void resume(std::size_t index);
    void runDueCalls();
    void runDueRoutines();
    void compact();

    Clock& clock_;
    Logger& logger_;
    std::vector<RoutineEntry> routines_;
    std::vector<DelayedCall> calls_;
    std::vector<SignalSlot> signals_{SignalSlot{}};
    std::vector<std::uint32_t> freeSignals_;
    std::uint64_t nextRoutineId_ = 1;
    bool routinesDirty_ = false;
    bool callsDirty_ = false;
    Scheduler* previous_ = nullptr;
};

} // namespace furrow
