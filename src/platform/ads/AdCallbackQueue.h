#pragma once
// SDK callbacks wait here until they are due and are then delivered on the main thread, in a frame's
// first phase: never inside the call that caused them, and never in the frame that queued them. Due
// times are in unscaled time, because an ad network keeps working while the game is paused.

#include "platform/core/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace furrow {

class Engine;

class AdCallbackQueue {
public:
    explicit AdCallbackQueue(Engine& engine)
        : engine_(engine) {}

    /// A fresh channel id; cancelling a channel drops the calls posted on it.
    [[nodiscard]] std::uint64_t newChannel() noexcept { return nextChannel_++; }

    /// Queues `call` for the first later frame at whose start `delaySeconds` of unscaled time have
    /// passed; it is dropped if `guard` has expired by then or its channel was cancelled.
    void post(std::weak_ptr<void> guard, std::uint64_t channel, double delaySeconds,
              std::function<void()> call);
    void cancel(std::uint64_t channel) noexcept;
    /// Runs the due calls in due-time order (posting order among equals).
    void deliverDue();
    [[nodiscard]] std::size_t pendingCount() const noexcept;

private:
    struct Entry {
        Ticks due = 0;
        std::int64_t postedFrame = 0;
        std::uint64_t sequence = 0;
        std::uint64_t channel = 0;
        std::weak_ptr<void> guard;
        std::function<void()> call;
        bool live = true;
    };

    Engine& engine_;
    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t nextSequence_ = 1;
    std::uint64_t nextChannel_ = 1;
};

} // namespace furrow
