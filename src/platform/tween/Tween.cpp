/*
 * Turns calls on a handle into edits of a slot in the TweenService. TweenService::find matches
 * index and generation and gives null for an ended tween, so a stale handle cannot touch the
 * slot's next user. A slot keeps one elapsed count that the next tween phase adds to, so calls
 * that change the delay, the clock or the paused state have to correct that count as well.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

#include <algorithm>

namespace furrow {

std::span<const EnumEntry> enumEntries(LoopType) noexcept {
    // Static, because the returned span points into this table.
    static constexpr EnumEntry entries[] = {
        {"Restart", static_cast<int>(LoopType::Restart)},
        {"Yoyo", static_cast<int>(LoopType::Yoyo)},
    };
    return entries;
}

Tween& Tween::setDelay(float seconds) {
    if (service_ != nullptr) {
        if (auto* hot = service_->find(index_, generation_)) {
            // The delay is the stretch of negative elapsed time before the start.
            Ticks& delay = service_->cold_[index_].delay;
            const Ticks wanted = seconds > 0 ? secondsToTicks(seconds) : 0;
            // Moves by the difference, so a second call replaces the first delay: going from 1 s
            // to 3 s puts elapsed 2 s further back.
            hot->elapsed -= wanted - delay;
            delay = wanted;
        }
    }
    return *this;
}

Tween& Tween::setEase(Ease ease) {
    if (service_ != nullptr) {
        if (auto* hot = service_->find(index_, generation_)) {
            hot->ease = ease;
        }
    }
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (service_ != nullptr) {
        if (auto* hot = service_->find(index_, generation_)) {
            // 0 becomes 1 and 40000 becomes 32767, which still fits the 16-bit field; a negative
            // count means for ever.
            hot->loops =
                static_cast<std::int16_t>(loops < 0 ? kInfiniteLoops : std::clamp(loops, 1, kMaxLoops));
            if (hot->inSequence && hot->loops < 0) {
                service_->engine().error(
                    "A tween that loops for ever cannot be part of a sequence; it plays once.");
                hot->loops = 1;
            }
            hot->loopType = type;
        }
    }
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
    if (service_ != nullptr) {
        if (auto* hot = service_->find(index_, generation_)) {
            if (hot->unscaled != unscaled && !hot->paused) {
                // Exchanges the old clock's correction for the new one's, so progress at this
                // moment stays the same although the next phase adds the other clock's delta. A
                // paused tween carries no correction; play() adds it.
                hot->elapsed += service_->sinceLastPhase(unscaled) - service_->sinceLastPhase(hot->unscaled);
            }
            hot->unscaled = unscaled;
        }
    }
    return *this;
}

Tween& Tween::setSnapping(bool snapping) {
    if (service_ != nullptr) {
        if (auto* hot = service_->find(index_, generation_)) {
            hot->snapping = snapping;
        }
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (service_ != nullptr && service_->find(index_, generation_) != nullptr) {
        service_->cold_[index_].onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::append(Tween child) {
    if (service_ != nullptr && service_->find(index_, generation_) != nullptr) {
        service_->append(index_, child, false);
    }
    return *this;
}

Tween& Tween::join(Tween child) {
    if (service_ != nullptr && service_->find(index_, generation_) != nullptr) {
        service_->append(index_, child, true);
    }
    return *this;
}

Tween& Tween::appendInterval(float seconds) {
    if (service_ != nullptr) {
        // A float tween without owner, getter or setter writes nothing and just takes up time in
        // the sequence.
        append(service_->floatTo(nullptr, nullptr, nullptr, 0, seconds));
    }
    return *this;
}

Tween& Tween::appendCallback(std::function<void()> callback) {
    if (service_ != nullptr) {
        // A zero-length tween: the forward sweep that reaches it finds it ended at once and calls
        // its callback.
        append(service_->floatTo(nullptr, nullptr, nullptr, 0, 0).onComplete(std::move(callback)));
    }
    return *this;
}

void Tween::pause() {
    if (service_ != nullptr) {
        if (auto* hot = service_->find(index_, generation_); hot != nullptr && !hot->paused) {
            // The time up to now still counts; it is applied at the next advance.
            hot->elapsed -= service_->sinceLastPhase(hot->unscaled);
            hot->paused = true;
        }
    }
}

void Tween::play() {
    if (service_ != nullptr) {
        if (auto* hot = service_->find(index_, generation_); hot != nullptr && hot->paused) {
            hot->paused = false;
            // Time spent paused does not count.
            hot->elapsed += service_->sinceLastPhase(hot->unscaled);
        }
    }
}

void Tween::kill(bool complete) {
    if (service_ != nullptr && service_->find(index_, generation_) != nullptr) {
        // The service's kill works on whatever tween holds the slot, hence the generation check
        // before it.
        service_->kill(index_, complete);
    }
}

bool Tween::isActive() const noexcept {
    return service_ != nullptr && service_->find(index_, generation_) != nullptr;
}

bool Tween::isPlaying() const noexcept {
    const auto* hot = service_ != nullptr ? service_->find(index_, generation_) : nullptr;
    // A tween still waiting out its delay counts as playing.
    return hot != nullptr && !hot->paused;
}

// Needs a live handle, as the slot is used unchecked; Awaiter::await_ready keeps null and ended
// handles from getting here.
void Tween::linkWaiter(detail::Waiter& waiter) const noexcept {
    service_->cold_[index_].waiters.push(waiter);
}

} // namespace furrow
