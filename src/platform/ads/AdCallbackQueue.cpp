#include "platform/ads/AdCallbackQueue.h"

#include "platform/core/Engine.h"
#include "platform/core/Guarded.h"

#include <algorithm>
#include <exception>

namespace furrow {

void AdCallbackQueue::post(std::weak_ptr<void> guard, std::uint64_t channel, double delaySeconds,
                           std::function<void()> call) {
    const Clock& clock = engine_.clock();
    auto entry = std::make_shared<Entry>();
    // A negative or NaN delay (a bad setting) means "as soon as possible".
    entry->due = clock.unscaledTicks() + secondsToTicks(delaySeconds > 0 ? delaySeconds : 0);
    entry->postedFrame = clock.frameCount();
    entry->sequence = nextSequence_++;
    entry->channel = channel;
    entry->guard = std::move(guard);
    entry->call = std::move(call);
    entries_.push_back(std::move(entry));
}

void AdCallbackQueue::cancel(std::uint64_t channel) noexcept {
    for (const auto& entry : entries_) {
        if (entry->channel == channel) {
            entry->live = false;
        }
    }
}

void AdCallbackQueue::deliverDue() {
    const Clock& clock = engine_.clock();
    const Ticks now = clock.unscaledTicks();
    const std::int64_t frame = clock.frameCount();
    std::vector<std::shared_ptr<Entry>> due;
    for (const auto& entry : entries_) {
        if (entry->live && entry->due <= now && entry->postedFrame < frame) {
            due.push_back(entry);
        }
    }
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->sequence < b->sequence;
    });
    // A call may post, cancel or destroy ads; the snapshot keeps the walk valid, and `live` is
    // checked again because an earlier call of this walk may have cancelled a later one.
    for (const auto& entry : due) {
        if (!entry->live) {
            continue;
        }
        entry->live = false;
        if (entry->guard.expired()) {
            continue;
        }
        guardedCall(engine_.logger(), "An ad SDK callback", [&] { entry->call(); });
    }
    std::erase_if(entries_, [](const auto& entry) { return !entry->live || entry->guard.expired(); });
}

std::size_t AdCallbackQueue::pendingCount() const noexcept {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) {
        return entry->live && !entry->guard.expired();
    }));
}

} // namespace furrow
