#pragma once
// Delayed calls by name and timed routines of an engine. Both run in the routine phase of a frame:
// first the delayed calls that are due, then the routines whose time wait ended. Routines woken by
// what they wait for (an event, a tween, another routine) resume at once, in the phase it happens.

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

    // Timed routines
    /// Runs the routine up to its first wait; it then belongs to `owner`. Its id stays unique.
    RoutineId start(Behaviour& owner, Routine routine);
    /// Stops a routine and every step it awaits; one that runs now ends at its next wait.
    void stop(RoutineId routine);
    void stopAll(Behaviour& owner);
    [[nodiscard]] bool isRunning(RoutineId routine) const noexcept;
    [[nodiscard]] std::size_t runningCount() const noexcept;

    // Delayed calls by name
    /// Calls `method` on `owner` after `delaySeconds`, then every `repeatSeconds` if that is > 0.
    /// The id stays unique.
    InvokeId invoke(Behaviour& owner, const MethodInfo& method, double delaySeconds,
                    double repeatSeconds = 0);
    void cancel(const Behaviour& owner, std::uint64_t methodHash);
    /// Cancels one delayed call of `owner`; nothing when it ran (and does not repeat), was
    /// cancelled, or is another component's.
    void cancel(const Behaviour& owner, InvokeId call) noexcept;
    [[nodiscard]] bool isPending(const Behaviour& owner, InvokeId call) const noexcept;
    void cancelAll(Behaviour& owner);
    [[nodiscard]] bool isPending(const Behaviour& owner, std::uint64_t methodHash) const noexcept;
    [[nodiscard]] bool anyPending(const Behaviour& owner) const noexcept;
    /// Delayed calls still to run, of every component: a repeating call counts once until it is
    /// cancelled; a cancelled one, or one whose component is gone, not at all.
    [[nodiscard]] std::size_t pendingCount() const noexcept;

    /// The routine phase: due delayed calls, then routines whose time wait is over.
    void runDue();

    // Used by the awaitables.
    void beginWait(detail::RoutineState& routine, WaitState::Kind kind, double seconds);
    /// Resumes a routine whose wait was ended by what it waited for.
    void wake(detail::RoutineState& routine);
    [[nodiscard]] detail::RoutineState* find(RoutineId routine) const noexcept;
    [[nodiscard]] const Clock& clock() const noexcept { return clock_; }
    [[nodiscard]] Behaviour* ownerOf(const detail::RoutineState& routine) const noexcept;

private:
    struct RoutineEntry {
        detail::RoutineState* state; // in the routine's outermost frame; null once it ended
        ObjectId owner;
        RoutineId id;
    };
    struct DelayedCall {
        ObjectId owner;
        const MethodInfo* method = nullptr;
        Ticks due = 0;
        Ticks repeat = 0;
        InvokeId id;
        bool live = true;
    };

    [[nodiscard]] bool waitEnded(const WaitState& wait) const;
    /// The entry of a running routine; the table is in the order of the ids, so this is a search.
    [[nodiscard]] RoutineEntry* entryOf(RoutineId routine) noexcept;
    [[nodiscard]] const RoutineEntry* entryOf(RoutineId routine) const noexcept;
    /// The owner's call with this id while it is pending; a search, as for routines.
    [[nodiscard]] const DelayedCall* pendingCall(const Behaviour& owner, InvokeId call) const noexcept;
    /// Takes the routine off its owner's chain (see detail::RoutineState).
    static void unlink(detail::RoutineState& routine) noexcept;
    /// Runs the routine from its innermost frame until it waits again or ends.
    void resume(detail::RoutineState& routine);
    /// Destroys the routine's frames and wakes what waited for its end.
    void end(RoutineEntry& entry);
    void runDueCalls();
    void runDueRoutines();
    void compact();

    Clock& clock_;
    Logger& logger_;
    std::vector<RoutineEntry> routines_; // in the order of their ids
    std::vector<DelayedCall> calls_;     // in the order of their ids
    std::uint64_t nextRoutineId_ = 1;
    std::uint64_t nextInvokeId_ = 1;
    bool routinesDirty_ = false;
    bool callsDirty_ = false;
};

} // namespace furrow
