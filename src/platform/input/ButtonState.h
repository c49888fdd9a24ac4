#pragma once
// One button's held state with its down and up moments. Presses and releases that scripts make
// between two frames are queued and become current one per frame, so a tap made faster than a
// frame is still seen as a down in one frame and an up in the next.

namespace furrow {

class ButtonState {
public:
    /// Queues a press; ignored when the button is (or will be) held already.
    void press() noexcept;
    /// Queues a release; ignored when the button is (or will be) up already.
    void release() noexcept;
    /// Frame start: the next queued change becomes current; down and up last this one frame.
    void commit() noexcept;

    [[nodiscard]] bool held() const noexcept { return held_; }
    [[nodiscard]] bool down() const noexcept { return down_; }
    [[nodiscard]] bool up() const noexcept { return up_; }

private:
    // The state the queued changes lead to. Queued changes always alternate (redundant ones are
    // dropped), so their count alone says what they are.
    [[nodiscard]] bool projectedHeld() const noexcept { return (queued_ % 2 == 0) == held_; }

    int queued_ = 0;
    bool held_ = false;
    bool down_ = false;
    bool up_ = false;
};

} // namespace furrow
