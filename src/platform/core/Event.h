#pragma once
// An event that code listens to and routines await:
//
//   closed.listen(*this, [this] { Reopen(); });  // dropped once this component is gone
//   co_await button.onClick;                     // resumes right where the click is delivered
//   auto [ad, args] = co_await interstitial.OnAdFailedToLoad;
//
// Listeners run in the order they were added, then the routines waiting, in the order they began
// to wait. A listener may add or remove listeners (an added one is first called next time) and a
// routine woken may stop others; nothing allocates per call or per wait. The values a routine
// receives are the event's own: copy what it keeps past its next wait.

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Waiters.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>

namespace furrow {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    /// A listener kept until removed.
    ListenerId listen(Listener listener) { return add(std::move(listener), ObjectId{}); }
    /// A listener bound to `owner`: dropped once the owner is gone.
    ListenerId listen(const Object& owner, Listener listener) { return add(std::move(listener), owner.id()); }
    ListenerId operator+=(Listener listener) { return listen(std::move(listener)); }
    void remove(ListenerId id) noexcept;
    /// Removes every listener (waiting routines keep waiting).
    void clear() noexcept;
    [[nodiscard]] std::size_t listenerCount() const noexcept;
    [[nodiscard]] bool hasWaiters() const noexcept { return !waiters_.empty(); }

    void invoke(Args... args);

    class Awaiter;
    [[nodiscard]] Awaiter operator co_await() noexcept { return Awaiter(*this); }

private:
    struct Entry {
        ListenerId id = 0; // 0 once removed
        ObjectId owner;    // null: not bound
        Listener call;
    };

    ListenerId add(Listener listener, ObjectId owner) {
        entries_.push_back({nextId_, owner, std::move(listener)});
        return nextId_++;
    }
    void compact() {
        if (invoking_ == 0 && removed_) {
            std::erase_if(entries_, [](const Entry& entry) { return entry.id == 0; });
            removed_ = false;
        }
    }

    std::deque<Entry> entries_; // a listener that adds one keeps its place while it runs
    detail::WaiterList waiters_;
    ListenerId nextId_ = 1;
    int invoking_ = 0;
    bool removed_ = false;
};

template <class... Args>
class Event<Args...>::Awaiter : public detail::Waiter {
public:
    explicit Awaiter(Event& event) noexcept
        : event_(&event) {}

    [[nodiscard]] bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        routine_ = h.promise().routine;
        routine_->wait.kind = WaitState::Kind::Woken;
        event_->waiters_.push(*this);
    }
    decltype(auto) await_resume() {
        if constexpr (sizeof...(Args) == 1) {
            return std::get<0>(std::move(*values_));
        } else if constexpr (sizeof...(Args) > 1) {
            return std::move(*values_);
        }
    }

private:
    friend class Event;
    Event* event_;
    detail::RoutineState* routine_ = nullptr;
    std::optional<std::tuple<Args...>> values_;
};

template <class... Args>
void Event<Args...>::remove(ListenerId id) noexcept {
    for (Entry& entry : entries_) {
        if (entry.id == id) {
            entry.id = 0;
            removed_ = true;
        }
    }
    compact();
}

template <class... Args>
void Event<Args...>::clear() noexcept {
    for (Entry& entry : entries_) {
        entry.id = 0;
    }
    removed_ = !entries_.empty();
    compact();
}

template <class... Args>
std::size_t Event<Args...>::listenerCount() const noexcept {
    std::size_t count = 0;
    for (const Entry& entry : entries_) {
        if (entry.id != 0 && (entry.owner.isNull() || Object::resolve(entry.owner) != nullptr)) {
            ++count;
        }
    }
    return count;
}

template <class... Args>
void Event<Args...>::invoke(Args... args) {
    ++invoking_;
    // Indexing: a listener may add listeners (called from the next time on) or remove them.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].id == 0) {
            continue;
        }
        if (!entries_[i].owner.isNull() && Object::resolve(entries_[i].owner) == nullptr) {
            entries_[i].id = 0;
            removed_ = true;
            continue;
        }
        const Listener& call = entries_[i].call;
        call(args...);
    }
    --invoking_;
    compact();
    detail::WaiterList woken;
    woken.takeAll(waiters_);
    while (detail::Waiter* waiter = woken.popFront()) {
        auto& awaiter = static_cast<Awaiter&>(*waiter);
        awaiter.values_.emplace(args...);
        detail::wake(*awaiter.routine_);
    }
}

} // namespace furrow
