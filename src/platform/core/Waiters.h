#pragma once
// Intrusive lists of waiters: what a routine leaves behind while it waits for an event, a tween,
// another routine or a group of routines. The node lives in the routine's own frame (inside the
// awaiter of its `co_await`), so waiting allocates nothing, and a node unlinks itself when its
// frame is destroyed (a routine stopped mid-wait), so whatever it waited for never reaches a
// routine that is gone.

namespace furrow::detail {

class WaiterList;

struct Waiter {
    Waiter() = default;
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;
    ~Waiter() { unlink(); }

    void unlink() noexcept;
    [[nodiscard]] bool linked() const noexcept { return list != nullptr; }

    /// Called when the list wakes this waiter (already unlinked by then).
    void (*wake)(Waiter& self) = nullptr;

private:
    friend class WaiterList;
    Waiter* prev = nullptr;
    Waiter* next = nullptr;
    WaiterList* list = nullptr;
};

class WaiterList {
public:
    WaiterList() = default;
    WaiterList(const WaiterList&) = delete;
    WaiterList& operator=(const WaiterList&) = delete;
    /// Moving carries the waiters over (an event moved with the object that holds it).
    WaiterList(WaiterList&& other) noexcept { takeAll(other); }
    WaiterList& operator=(WaiterList&& other) noexcept;
    /// Waiters still linked are let go: they are never woken.
    ~WaiterList() { clear(); }

    void push(Waiter& waiter) noexcept;
    /// The first waiter, unlinked; null when there is none.
    Waiter* popFront() noexcept;
    /// Moves every waiter of `other` to the end of this list.
    void takeAll(WaiterList& other) noexcept;
    void clear() noexcept;
    /// Wakes the waiters linked now, in the order they began to wait; waiters that join while
    /// they are woken wait for the next time, and one unlinked meanwhile is skipped.
    void wakeAll();
    [[nodiscard]] bool empty() const noexcept { return head_ == nullptr; }

private:
    friend struct Waiter;
    Waiter* head_ = nullptr;
    Waiter* tail_ = nullptr;
};

inline void Waiter::unlink() noexcept {
    if (list == nullptr) {
        return;
    }
    (prev != nullptr ? prev->next : list->head_) = next;
    (next != nullptr ? next->prev : list->tail_) = prev;
    prev = next = nullptr;
    list = nullptr;
}

inline WaiterList& WaiterList::operator=(WaiterList&& other) noexcept {
    if (this != &other) {
        clear();
        takeAll(other);
    }
    return *this;
}

inline void WaiterList::push(Waiter& waiter) noexcept {
    waiter.unlink();
    waiter.list = this;
    waiter.prev = tail_;
    (tail_ != nullptr ? tail_->next : head_) = &waiter;
    tail_ = &waiter;
}

inline Waiter* WaiterList::popFront() noexcept {
    Waiter* first = head_;
    if (first != nullptr) {
        first->unlink();
    }
    return first;
}

inline void WaiterList::takeAll(WaiterList& other) noexcept {
    while (Waiter* waiter = other.popFront()) {
        push(*waiter);
    }
}

inline void WaiterList::clear() noexcept {
    while (popFront() != nullptr) {
    }
}

inline void WaiterList::wakeAll() {
    WaiterList now;
    now.takeAll(*this);
    while (Waiter* waiter = now.popFront()) {
        waiter->wake(*waiter);
    }
}

} // namespace furrow::detail
