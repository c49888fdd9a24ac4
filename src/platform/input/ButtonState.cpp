/*
 * Redundant changes are dropped, so a count is enough: press, release, press queue 3, and three
 * commits give down, up, down.
 */
#include "platform/input/ButtonState.h"

namespace furrow {

void ButtonState::press() noexcept {
    if (!projectedHeld()) {
        ++queued_;
    }
}

void ButtonState::release() noexcept {
    if (projectedHeld()) {
        ++queued_;
    }
}

void ButtonState::commit() noexcept {
    down_ = false;
    up_ = false;
    if (queued_ == 0) {
        return;
    }
    --queued_;
    held_ = !held_;
    (held_ ? down_ : up_) = true;
}

} // namespace furrow
