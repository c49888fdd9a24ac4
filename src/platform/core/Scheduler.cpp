#include "platform/core/Scheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

#include <algorithm>

namespace furrow {

namespace {
Scheduler* currentScheduler = nullptr;

bool ownerAlive(ObjectId owner) {
    const auto* behaviour = static_cast<const Behaviour*>(Object::resolve(owner));
    return behaviour != nullptr && !behaviour->isDestroyed();
}
} // namespace

Scheduler::Scheduler(Clock& clock, Logger& logger)
    : clock_(clock)
    , logger_(logger)
    , previous_(currentScheduler) {
    currentScheduler = this;
}

Scheduler::~Scheduler() {
    for (RoutineEntry& entry : routines_) {
        if (entry.handle) {
            entry.handle.destroy();
        }
    }
    currentScheduler = previous_;
}

Scheduler* Scheduler::current() noexcept {
    return currentScheduler;
}

RoutineId Scheduler::start(Behaviour& owner, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) {
        return {};
    }
    handle.promise().scheduler = this;
    const RoutineId id{nextRoutineId_++};
    owner.mayHaveRoutines_ = true;
    routines_.push_back({handle, owner.id(), id});
    resume(routines_.size() - 1);
    return id;
}

void Scheduler::resume(std::size_t index) {
    // The entry may move while the routine runs (it can start other routines), so it is found again.
    Routine::Handle handle = routines_[index].handle;
    const RoutineId id = routines_[index].id;
    WaitState& wait = handle.promise().wait;
    wait.kind = WaitState::Kind::None;
    if (wait.until) {
        wait.until = nullptr;
    }
    handle.resume();
    if (handle.done()) {
        for (RoutineEntry& entry : routines_) {
            if (entry.id == id && entry.handle) {
                entry.handle.destroy();
                entry.handle = {};
                routinesDirty_ = true;
                break;
            }
        }
    }
}

void Scheduler::stop(RoutineId routine) {
    for (RoutineEntry& entry : routines_) {
        if (entry.id == routine && entry.handle) {
            // A routine that stops itself is running now: its frame must not be destroyed under
            // it, so it is orphaned and destroyed by the routine phase once it has suspended.
            if (entry.handle.promise().wait.kind == WaitState::Kind::None && !entry.handle.done()) {
                entry.owner = ObjectId{};
                continue;
            }
            entry.handle.destroy();
            entry.handle = {};
            routinesDirty_ = true;
        }
    }
}

void Scheduler::stopAll(Behaviour& owner) {
    if (!owner.mayHaveRoutines_) {
        return;
    }
    owner.mayHaveRoutines_ = false;
    for (RoutineEntry& entry : routines_) {
        if (entry.owner == owner.id() && entry.handle) {
            // A routine may stop itself (by deactivating its own object) while its frame runs, so it
            // is only orphaned here and destroyed by the routine phase once it has suspended.
            if (entry.handle.promise().wait.kind == WaitState::Kind::None && !entry.handle.done()) {
                entry.owner = ObjectId{};
                continue;
            }
            entry.handle.destroy();
            entry.handle = {};
            routinesDirty_ = true;
        }
    }
}

bool Scheduler::isRunning(RoutineId routine) const noexcept {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const RoutineEntry& entry) { return entry.id == routine && entry.handle; });
}

std::size_t Scheduler::runningCount() const noexcept {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const RoutineEntry& entry) { return entry.handle; }));
}

void Scheduler::invoke(Behaviour& owner, const MethodInfo& method, double delaySeconds,
                       double repeatSeconds) {
    const Ticks delay = std::max<Ticks>(0, secondsToTicks(delaySeconds));
    const Ticks repeat = repeatSeconds > 0 ? std::max<Ticks>(1, secondsToTicks(repeatSeconds)) : 0;
    owner.mayHaveCalls_ = true;
    calls_.push_back({owner.id(), &method, clock_.frameStartTicks() + delay, repeat, true});
}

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

SignalId Scheduler::createSignal() {
    std::uint32_t index = 0;
    if (!freeSignals_.empty()) {
        index = freeSignals_.back();
        freeSignals_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(signals_.size());
        signals_.push_back(SignalSlot{});
    }
    return SignalId{index, signals_[index].generation};
}

void Scheduler::fire(SignalId signal) {
    if (signal.isNull() || signal.index >= signals_.size() ||
        signals_[signal.index].generation != signal.generation) {
        return;
    }
    // Firing retires the slot: every id of the old generation now reads as fired.
    SignalSlot& slot = signals_[signal.index];
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    freeSignals_.push_back(signal.index);
}

bool Scheduler::hasFired(SignalId signal) const noexcept {
    return signal.isNull() || signal.index >= signals_.size() ||
           signals_[signal.index].generation != signal.generation;
}

void Scheduler::beginWait(Routine::promise_type& promise, WaitState::Kind kind, double seconds) {
    WaitState& wait = promise.wait;
    wait.kind = kind;
    wait.frame = clock_.frameCount();
    const Ticks length = std::max<Ticks>(0, secondsToTicks(seconds));
    wait.due =
        (kind == WaitState::Kind::UnscaledTime ? clock_.unscaledTicks() : clock_.frameStartTicks()) + length;
}

bool Scheduler::waitEnded(const WaitState& wait) const {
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
    case WaitState::Kind::Signal:
        return hasFired(wait.signal);
    case WaitState::Kind::Routine:
        return !isRunning(wait.routine);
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
        const DelayedCall call = calls_[i];
        if (call.repeat > 0) {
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
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = routines_[i];
        if (!entry.handle) {
            continue;
        }
        // Routines are stopped when their owner goes inactive or is destroyed; only orphans remain.
        if (entry.owner.isNull()) {
            entry.handle.destroy();
            entry.handle = {};
            routinesDirty_ = true;
            continue;
        }
        if (waitEnded(entry.handle.promise().wait)) {
            resume(i);
        }
    }
}

void Scheduler::compact() {
    if (routinesDirty_) {
        std::erase_if(routines_, [](const RoutineEntry& entry) { return !entry.handle; });
        routinesDirty_ = false;
    }
    if (callsDirty_) {
        std::erase_if(calls_, [](const DelayedCall& call) { return !call.live; });
        callsDirty_ = false;
    }
}

} // namespace furrow
