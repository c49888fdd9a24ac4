/*
 * Keeps two tables, one of coroutines in progress and one of delayed method calls, and advances
 * both from runDue. Ids count up and new entries go at the back, so both tables stay sorted by id
 * and a lookup by id is a binary search. A finished routine or cancelled call is only marked in
 * its table; compact removes it after both loops are over, which keeps their indexes valid while
 * user code starts, stops or cancels things. A routine's state lives inside its own coroutine
 * frame, so the pointers in the table and in the owner's chain must be dropped before that frame
 * is destroyed.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Prefetch.h"
#include "platform/core/Reflection.h"

#include <algorithm>

namespace furrow {

namespace {
// The tables store ids instead of pointers because an owner can go away while its call still
// waits. An owner that still resolves but is marked destroyed counts as gone too.
bool ownerAlive(ObjectId owner) {
    const auto* behaviour = static_cast<const Behaviour*>(Object::resolve(owner));
    return behaviour != nullptr && !behaviour->isDestroyed();
}
} // namespace

Scheduler::Scheduler(Clock& clock, Logger& logger)
    : clock_(clock)
    , logger_(logger) {}

Scheduler::~Scheduler() {
    // Frames destroyed here may stop routines they wait for; those find an empty table.
    const std::vector<RoutineEntry> routines = std::exchange(routines_, {});
    for (const RoutineEntry& entry : routines) {
        if (entry.state != nullptr) {
            // The owner may outlive the scheduler, so its chain must not keep a pointer into the
            // frame destroyed next.
            unlink(*entry.state);
            entry.state->top.destroy();
        }
    }
}

// Takes over the coroutine frame, links its state to the owner and the table, then runs it at
// once. An empty routine returns a default id and uses up no number.
RoutineId Scheduler::start(Behaviour& owner, Routine routine) {
    const Routine::Handle handle = routine.release();
    if (!handle) {
        return {};
    }
    Routine::promise_type& promise = handle.promise();
    // The state is part of the outermost frame's promise, so it needs no allocation of its own and
    // disappears when `top` is destroyed.
    detail::RoutineState& state = promise.own;
    promise.routine = &state;
    state.scheduler = this;
    state.clock = &clock_;
    state.id = RoutineId{nextRoutineId_++};
    state.top = handle;
    // With no nested step yet, the innermost frame to resume is the outermost one.
    state.leaf = handle;
    state.owner = &owner;
    // Appending at the end of the owner's chain keeps it in starting order, which is the order
    // stopAll follows.
    state.previousOfOwner = owner.lastRoutine_;
    if (owner.lastRoutine_ != nullptr) {
        owner.lastRoutine_->nextOfOwner = &state;
    } else {
        owner.firstRoutine_ = &state;
    }
    owner.lastRoutine_ = &state;
    // The entry must exist before the first resume: the body may stop itself or ask for its owner,
    // and both go through this table.
    routines_.push_back({&state, owner.id(), state.id});
    // Copied first because the routine may finish within resume, which destroys the frame that
    // holds `state`.
    const RoutineId id = state.id;
    resume(state);
    return id;
}

// Clears the finished wait before handing over control, since the code that runs next usually sets
// up a new one. Kind None never counts as ended, so a leftover wait cannot resume the routine a
// second time.
void Scheduler::resume(detail::RoutineState& routine) {
    routine.wait.kind = WaitState::Kind::None;
    if (routine.wait.until) {
        routine.wait.until = nullptr;
    }
    routine.running = true;
    routine.leaf.resume();
    // Nothing ends a routine while it runs, so its state is still there.
    routine.running = false;
    // A stop requested during the run was only recorded, so it is carried out here, now that the
    // frame is suspended and may be destroyed. The entry is looked up again by id because the body
    // may have started routines and made the table reallocate.
    if (routine.top.done() || routine.stopRequested) {
        if (RoutineEntry* entry = entryOf(routine.id)) {
            end(*entry);
        }
    }
}

// Only a routine suspended in a Woken wait is resumed. Resuming a coroutine that is not suspended
// is undefined behaviour, hence the check of `running`.
void Scheduler::wake(detail::RoutineState& routine) {
    if (routine.wait.kind == WaitState::Kind::Woken && !routine.running) {
        resume(routine);
    }
}

// A second call does nothing because the first one clears `owner`; stopAll relies on this when it
// unlinks a routine and then calls end. Taking B out of the chain A, B, C links A to C both ways;
// taking out A makes B the owner's first routine.
void Scheduler::unlink(detail::RoutineState& routine) noexcept {
    Behaviour* owner = std::exchange(routine.owner, nullptr);
    if (owner == nullptr) {
        return;
    }
    detail::RoutineState* previous = std::exchange(routine.previousOfOwner, nullptr);
    detail::RoutineState* next = std::exchange(routine.nextOfOwner, nullptr);
    (previous != nullptr ? previous->nextOfOwner : owner->firstRoutine_) = next;
    (next != nullptr ? next->previousOfOwner : owner->lastRoutine_) = previous;
}

void Scheduler::end(RoutineEntry& entry) {
    // Clearing the pointer first makes isRunning and find report the routine as ended to code that
    // runs during the steps below.
    detail::RoutineState* state = std::exchange(entry.state, nullptr);
    unlink(*state);
    routinesDirty_ = true;
    // The waiters are moved out because the list they hang on is inside the frame about to be
    // destroyed. They are woken last: a woken routine may start others, and the table can then
    // reallocate and leave `entry` dangling.
    detail::WaiterList waiting;
    waiting.takeAll(state->ended);
    state->top.destroy();
    waiting.wakeAll();
}

// The search finds the first id not below the wanted one, so the id must still be compared: with
// ids 3, 5 and 8, looking for 6 lands on 8 and gives null. An ended entry awaiting compact also
// gives null.
const Scheduler::RoutineEntry* Scheduler::entryOf(RoutineId routine) const noexcept {
    const auto at = std::lower_bound(
        routines_.begin(), routines_.end(), routine.value,
        [](const RoutineEntry& entry, std::uint64_t value) { return entry.id.value < value; });
    return at != routines_.end() && at->id == routine && at->state != nullptr ? &*at : nullptr;
}

Scheduler::RoutineEntry* Scheduler::entryOf(RoutineId routine) noexcept {
    return const_cast<RoutineEntry*>(std::as_const(*this).entryOf(routine));
}

detail::RoutineState* Scheduler::find(RoutineId routine) const noexcept {
    const RoutineEntry* entry = entryOf(routine);
    return entry != nullptr ? entry->state : nullptr;
}

// Goes through the id in the table rather than `routine.owner`, so the owner is resolved afresh.
// Comparing the state pointer makes sure the entry belongs to this very routine.
Behaviour* Scheduler::ownerOf(const detail::RoutineState& routine) const noexcept {
    const RoutineEntry* entry = entryOf(routine.id);
    return entry != nullptr && entry->state == &routine
               ? static_cast<Behaviour*>(Object::resolve(entry->owner))
               : nullptr;
}

void Scheduler::stop(RoutineId routine) {
    RoutineEntry* entry = entryOf(routine);
    if (entry == nullptr) {
        return;
    }
    if (entry->state->running) {
        // Its frame runs now: it ends at its next wait, once control is back here.
        entry->state->stopRequested = true;
        return;
    }
    end(*entry);
}

void Scheduler::stopAll(Behaviour& owner) {
    // In the order they started; ending one wakes what waited for it, which may start routines
    // of this owner (they join the chain's end) or stop others.
    while (detail::RoutineState* state = owner.firstRoutine_) {
        // Unlinked before anything else so the loop moves on even when the routine is running and
        // can only be flagged.
        unlink(*state);
        RoutineEntry* entry = entryOf(state->id);
        // A running routine lives on until it next suspends; resetting the id detaches it from
        // this owner for ownerOf.
        entry->owner = ObjectId{};
        if (state->running) {
            state->stopRequested = true;
        } else {
            end(*entry);
        }
    }
}

bool Scheduler::isRunning(RoutineId routine) const noexcept {
    return find(routine) != nullptr;
}

std::size_t Scheduler::runningCount() const noexcept {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(),
                      [](const RoutineEntry& entry) { return entry.state != nullptr; }));
}

InvokeId Scheduler::invoke(Behaviour& owner, const MethodInfo& method, double delaySeconds,
                           double repeatSeconds) {
    // A negative delay counts as none. A positive interval too short for one tick is raised to 1,
    // because 0 means the call does not repeat.
    const Ticks delay = std::max<Ticks>(0, secondsToTicks(delaySeconds));
    const Ticks repeat = repeatSeconds > 0 ? std::max<Ticks>(1, secondsToTicks(repeatSeconds)) : 0;
    // Lets cancelAll skip its scan for owners that never used invoke. It is only a hint:
    // cancelling a single call leaves it set.
    owner.mayHaveCalls_ = true;
    const InvokeId id{nextInvokeId_++};
    calls_.push_back({owner.id(), &method, clock_.frameStartTicks() + delay, repeat, id, true});
    return id;
}

// The owner is compared as well, so an id cannot be used to reach another component's call.
const Scheduler::DelayedCall* Scheduler::pendingCall(const Behaviour& owner, InvokeId call) const noexcept {
    const auto at = std::lower_bound(
        calls_.begin(), calls_.end(), call.value,
        [](const DelayedCall& pending, std::uint64_t value) { return pending.id.value < value; });
    return at != calls_.end() && at->live && at->id == call && at->owner == owner.id() ? &*at : nullptr;
}

void Scheduler::cancel(const Behaviour& owner, InvokeId call) noexcept {
    if (const DelayedCall* pending = pendingCall(owner, call)) {
        const_cast<DelayedCall*>(pending)->live = false;
        callsDirty_ = true;
    }
}

bool Scheduler::isPending(const Behaviour& owner, InvokeId call) const noexcept {
    return pendingCall(owner, call) != nullptr;
}

// Goes through the whole table, since the same method may be scheduled several times and each of
// those calls is cancelled.
void Scheduler::cancel(const Behaviour& owner, std::uint64_t methodHash) {
    for (DelayedCall& call : calls_) {
        if (call.live && call.owner == owner.id() && call.method->hash == methodHash) {
            call.live = false;
            callsDirty_ = true;
        }
    }
}

void Scheduler::cancelAll(Behaviour& owner) {
    if (!owner.mayHaveCalls_) {
        return;
    }
    owner.mayHaveCalls_ = false;
    for (DelayedCall& call : calls_) {
        if (call.live && call.owner == owner.id()) {
            call.live = false;
            callsDirty_ = true;
        }
    }
}

bool Scheduler::isPending(const Behaviour& owner, std::uint64_t methodHash) const noexcept {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& call) {
        return call.live && call.owner == owner.id() && call.method->hash == methodHash;
    });
}

bool Scheduler::anyPending(const Behaviour& owner) const noexcept {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const DelayedCall& call) { return call.live && call.owner == owner.id(); });
}

// Calls of a vanished owner stay marked live until they fall due, so the owner has to be checked
// here as well.
std::size_t Scheduler::pendingCount() const noexcept {
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const DelayedCall& call) {
        return call.live && ownerAlive(call.owner);
    }));
}

// Records the current frame and the time at which the wait is over. Unscaled waits use their own
// clock reading, which waitEnded must compare against too. Kinds without a duration ignore `due`.
void Scheduler::beginWait(detail::RoutineState& routine, WaitState::Kind kind, double seconds) {
    WaitState& wait = routine.wait;
    wait.kind = kind;
    wait.frame = clock_.frameCount();
    const Ticks length = std::max<Ticks>(0, secondsToTicks(seconds));
    wait.due =
        (kind == WaitState::Kind::UnscaledTime ? clock_.unscaledTicks() : clock_.frameStartTicks()) + length;
}

bool Scheduler::waitEnded(const WaitState& wait) const {
    // A wait never ends in the frame it began: one of 0 seconds begun in frame 10 ends in frame 11
    // at the earliest. This also keeps an Until condition from being tested in its first frame.
    const bool laterFrame = clock_.frameCount() > wait.frame;
    switch (wait.kind) {
    case WaitState::Kind::None:
        return false;
    case WaitState::Kind::NextFrame:
        return laterFrame;
    case WaitState::Kind::ScaledTime:
        return laterFrame && clock_.frameStartTicks() >= wait.due;
    case WaitState::Kind::UnscaledTime:
        return laterFrame && clock_.unscaledTicks() >= wait.due;
    case WaitState::Kind::Until:
        return laterFrame && wait.until && wait.until();
    // Polling never ends this kind; only wake does.
    case WaitState::Kind::Woken:
        return false;
    }
    return false;
}

void Scheduler::runDue() {
    runDueCalls();
    runDueRoutines();
    compact();
}

void Scheduler::runDueCalls() {
    // Calls scheduled while this phase runs (even with no delay) wait for the next frame.
    const std::size_t count = calls_.size();
    const Ticks now = clock_.frameStartTicks();
    for (std::size_t i = 0; i < count; ++i) {
        if (!calls_[i].live || calls_[i].due > now) {
            continue;
        }
        if (!ownerAlive(calls_[i].owner)) {
            calls_[i].live = false;
            callsDirty_ = true;
            continue;
        }
        // Copied because the method may schedule more calls, and the growing table would
        // invalidate a reference into it. The entry is updated before the call, so the method can
        // cancel its own repetition.
        const DelayedCall call = calls_[i];
        if (call.repeat > 0) {
            // Counts from the previous due time, not from now, so late frames cause no drift. With
            // due 100, repeat 30 and now 175, the call runs once and is due at 130, so it runs
            // again next frame until it has caught up.
            calls_[i].due += call.repeat;
        } else {
            calls_[i].live = false;
            callsDirty_ = true;
        }
        auto* owner = static_cast<Behaviour*>(Object::resolve(call.owner));
        if (!call.method->invoke(owner, MessageArg::none())) {
            logger_.write(LogLevel::Error, std::string("Trying to Invoke method: ") +
                                               std::string(owner->decl().name) + "." +
                                               std::string(call.method->name) + " couldn't be called.");
        }
    }
}

void Scheduler::runDueRoutines() {
    // Routines started while this phase runs wait for their first wait to end like any other.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) {
            prefetch(routines_[i + kPrefetchAhead].state);
        }
        // Read anew at each step, as a routine resumed earlier in the loop may have ended this one
        // or made the table grow.
        detail::RoutineState* state = routines_[i].state;
        if (state != nullptr && waitEnded(state->wait)) {
            resume(*state);
        }
    }
}

// Must run outside the two loops, which index into these tables. Erasing keeps the remaining
// order, which the binary searches need.
void Scheduler::compact() {
    if (routinesDirty_) {
        std::erase_if(routines_, [](const RoutineEntry& entry) { return entry.state == nullptr; });
        routinesDirty_ = false;
    }
    if (callsDirty_) {
        std::erase_if(calls_, [](const DelayedCall& call) { return !call.live; });
        callsDirty_ = false;
    }
}

namespace detail {

void beginWait(RoutineState& routine, WaitState::Kind kind, double seconds) {
    routine.scheduler->beginWait(routine, kind, seconds);
}

void wake(RoutineState& routine) {
    routine.scheduler->wake(routine);
}

// Registers how to get back to the routine: the callback receives the base Waiter and casts it to
// this type to find `routine`. Kind Woken makes runDueRoutines pass over it.
void WokenWait::suspend(RoutineState& waiting) noexcept {
    routine = &waiting;
    wake = [](Waiter& self) { detail::wake(*static_cast<WokenWait&>(self).routine); };
    waiting.wait.kind = WaitState::Kind::Woken;
}

// False means the routine has already ended or the id is unknown; the waiter is then not
// registered and nothing would wake it.
bool waitForEnd(Scheduler& scheduler, RoutineId id, Waiter& waiter) noexcept {
    RoutineState* routine = scheduler.find(id);
    if (routine == nullptr) {
        return false;
    }
    routine->ended.push(waiter);
    return true;
}

// The new routine runs to its first wait before this returns. Without an owner it is not started
// and the id is a default one.
RoutineId startBeside(RoutineState& waiting, Routine routine) {
    Behaviour* owner = waiting.scheduler->ownerOf(waiting);
    if (owner == nullptr) {
        return {};
    }
    return waiting.scheduler->start(*owner, std::move(routine));
}

// Given the id of the calling routine itself, this only flags it, and it ends once it suspends.
void stopBeside(RoutineState& waiting, RoutineId id) noexcept {
    waiting.scheduler->stop(id);
}

} // namespace detail

} // namespace furrow
