#pragma once
// A designer-bound list of calls (target, component, method, argument), invoked in order, plus
// listeners that code adds at run time and routines that await it (`co_await button.onClick`). A
// call reaches its target even when the target is inactive or disabled, so an event list can
// switch objects on.

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace furrow {

struct EventCall {
    Ref<Object> target;    // a scene object or a component
    std::string component; // class whose method is called; empty or "GameObject" for the object itself
    std::string method;
    StoredArg argument;
};

class EventList {
public:
    std::vector<EventCall> calls;

    /// Runs the bound calls in order, then the run-time listeners in the order they were added.
    void Invoke() const;
    /// As Invoke(), for an event that carries a value (a toggle's new state): a bound call that
    /// stores no argument of its own receives `value`.
    void Invoke(const MessageArg& value) const;

    using ListenerId = Event<>::ListenerId;
    ListenerId AddListener(std::function<void()> listener) { return runtime_.listen(std::move(listener)); }
    /// A listener dropped once `owner` (the component that added it) is gone.
    ListenerId AddListener(const Object& owner, std::function<void()> listener) {
        return runtime_.listen(owner, std::move(listener));
    }
    void RemoveListener(ListenerId id) noexcept { runtime_.remove(id); }
    void RemoveAllListeners() noexcept { runtime_.clear(); }
    [[nodiscard]] std::size_t listenerCount() const noexcept { return runtime_.listenerCount(); }

    /// Resumes the awaiting routine right after the calls and listeners of the next Invoke.
    [[nodiscard]] auto operator co_await() noexcept { return runtime_.operator co_await(); }

    // Copies carry the bound calls only: listeners and waits belong to the code that made them.
    EventList() = default;
    EventList(const EventList& other)
        : calls(other.calls) {}
    EventList& operator=(const EventList& other) {
        calls = other.calls;
        return *this;
    }
    EventList(EventList&&) noexcept = default;
    EventList& operator=(EventList&&) noexcept = default;

private:
    mutable Event<> runtime_;
};

/// Calls `method` by name on one object or component, as an event list, button or animation event
/// does; logs one error and returns false when the target has no such method or it cannot take the
/// argument.
bool callMethod(Object& target, std::string_view component, std::string_view method, const MessageArg& arg);
/// As callMethod, for a method of two parameters.
bool callMethod(Object& target, std::string_view component, std::string_view method, const MessageArg& first,
                const MessageArg& second);

} // namespace furrow
