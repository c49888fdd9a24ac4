#pragma once
// A designer-bound list of calls (target, component, method, argument), invoked in order, plus
// listeners that code adds at run time. A call reaches its target even when the target is inactive
// or disabled, so an event list can switch objects on.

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

    using ListenerId = std::uint64_t;
    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners() { listeners_.clear(); }
    [[nodiscard]] std::size_t listenerCount() const noexcept { return listeners_.size(); }

    // Copies carry the bound calls only: listeners belong to the code that added them.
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
    struct Listener {
        ListenerId id;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
    ListenerId nextListener_ = 1;
};

/// Calls `method` by name on one object or component, as an event list, button or animation event
/// does; logs one error and returns false when the target has no such method or it cannot take the
/// argument.
bool callMethod(Object& target, std::string_view component, std::string_view method, const MessageArg& arg);

} // namespace furrow
