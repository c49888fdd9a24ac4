/*
 * Turns input that arrives at any time into one fixed picture per frame. Axis values, presses and
 * touches are held as pending until beginFrame makes them current, and the Get calls read only
 * what was committed. The commit steps build on each other: touches settle first, the mouse is
 * then derived from the finger it follows, and Fire1 comes last, from mouse button 0 and its own
 * entry. Covers stand in front of the touches and swallow the changes of the fingers they have
 * taken.
 */
#include "platform/input/InputService.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {

bool isFinite(Vec2 v) noexcept {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Finds an entry without creating one, so asking for a name that was never set gives null and
// leaves the map unchanged. The maps compare with std::less<>, which lets find take the
// string_view without building a string.
template <class Map>
const typename Map::mapped_type* lookup(const Map& map, std::string_view name) noexcept {
    const auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

constexpr std::string_view kFire = "Fire1";
constexpr std::string_view kPointerX = "Mouse X";
constexpr std::string_view kPointerY = "Mouse Y";

// The writing counterpart of lookup: the first time a name is set it gets a default entry, an axis
// at 0 or a button that is up.
template <class Map>
typename Map::mapped_type& entry(Map& map, std::string_view name) {
    auto it = map.find(name);
    if (it == map.end()) {
        it = map.emplace(std::string(name), typename Map::mapped_type{}).first;
    }
    return it->second;
}

} // namespace

// The order matters. Buttons commit before the pointer motion is worked out, because a press
// zeroes it, and the touch steps follow the mouse, because a followed finger replaces both its
// position and its motion.
void InputService::beginFrame() {
    for (auto& [name, axis] : axes_) {
        // Copied, not consumed: an axis keeps its value until it is set again, and of several
        // values set between two frames the last one counts.
        axis.value = axis.pending;
    }
    for (auto& [name, button] : buttons_) {
        button.commit();
    }
    for (auto& [name, key] : keys_) {
        key.commit();
    }
    for (ButtonState& button : mouseButtons_) {
        button.commit();
    }
    const Vec2 previousMouse = mousePosition_;
    mousePosition_ = pendingMousePosition_;
    // A press made where the pointer was just put is a press there, not a swipe to it.
    const bool pressed = std::any_of(mouseButtons_.begin(), mouseButtons_.end(),
                                     [](const ButtonState& button) { return button.down(); });
    mouseDelta_ = pressed ? Vec2{0, 0} : mousePosition_ - previousMouse;
    commitTouches();
    commitMouseFromTouches();
    commitFire();
}

void InputService::commitFire() {
    // Both ways queue their presses one change a frame, so the down and up moments of the two
    // together are the changes of "held by either".
    const ButtonState* own = lookup(buttons_, kFire);
    // The moments come from the combined state, so it is compared with the previous frame's. If
    // the mouse already holds Fire1 and its own button is pressed too, there is no second down,
    // and the up waits until both are released.
    const bool wasHeld = fireHeld_;
    fireHeld_ = GetMouseButton(0) || (own != nullptr && own->held());
    fireDown_ = fireHeld_ && !wasHeld;
    fireUp_ = !fireHeld_ && wasHeld;
}

float InputService::GetAxis(std::string_view name) const noexcept {
    const AxisState* axis = lookup(axes_, name);
    const float held = axis ? axis->value : 0.0f;
    // A value set by name wins over pointer motion. At 0 the pointer axes fall through: a move of
    // 12 pixels to the right reads about 1.2 on "Mouse X".
    if (held != 0) {
        return held;
    }
    if (name == kPointerX) {
        return mouseDelta_.x * kPointerAxisPerPixel;
    }
    if (name == kPointerY) {
        return mouseDelta_.y * kPointerAxisPerPixel;
    }
    return 0;
}

bool InputService::GetButton(std::string_view name) const noexcept {
    // Answered from the merged state, since the map entry of this name knows only the presses made
    // by name.
    if (name == kFire) {
        return fireHeld_;
    }
    const ButtonState* button = lookup(buttons_, name);
    return button && button->held();
}

bool InputService::GetButtonDown(std::string_view name) const noexcept {
    if (name == kFire) {
        return fireDown_;
    }
    const ButtonState* button = lookup(buttons_, name);
    return button && button->down();
}

bool InputService::GetButtonUp(std::string_view name) const noexcept {
    if (name == kFire) {
        return fireUp_;
    }
    const ButtonState* button = lookup(buttons_, name);
    return button && button->up();
}

bool InputService::GetKey(std::string_view name) const noexcept {
    const ButtonState* key = lookup(keys_, name);
    return key && key->held();
}

bool InputService::GetKeyDown(std::string_view name) const noexcept {
    const ButtonState* key = lookup(keys_, name);
    return key && key->down();
}

bool InputService::GetKeyUp(std::string_view name) const noexcept {
    const ButtonState* key = lookup(keys_, name);
    return key && key->up();
}

bool InputService::GetMouseButton(int button) const {
    if (!validMouseButton(button, "GetMouseButton")) {
        return false;
    }
    // Button 0 also counts as held while the followed finger is down; the other buttons have only
    // their own state.
    return mouseButtons_[button].held() || (button == 0 && touchMouseHeld_);
}

bool InputService::GetMouseButtonDown(int button) const {
    if (!validMouseButton(button, "GetMouseButtonDown")) {
        return false;
    }
    return mouseButtons_[button].down() || (button == 0 && touchMouseDown_);
}

bool InputService::GetMouseButtonUp(int button) const {
    if (!validMouseButton(button, "GetMouseButtonUp")) {
        return false;
    }
    return mouseButtons_[button].up() || (button == 0 && touchMouseUp_);
}

Touch InputService::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        engine().error("Input.GetTouch({}) is out of range: there are {} touches", index, touchCount());
        return Touch{};
    }
    return touches_[static_cast<std::size_t>(index)];
}

void InputService::SetAxis(std::string_view name, float value) {
    // Tested before clamping, because std::clamp hands NaN straight back and would turn an
    // infinity into a full 1 or -1.
    if (!std::isfinite(value)) {
        engine().error("Input axis '{}' cannot be set to {}: an axis takes a number from -1 to 1", name,
                       value);
        return;
    }
    entry(axes_, name).pending = std::clamp(value, -1.0f, 1.0f);
}

void InputService::SetButtonDown(std::string_view name) {
    entry(buttons_, name).press();
}

void InputService::SetButtonUp(std::string_view name) {
    entry(buttons_, name).release();
}

void InputService::pressKey(std::string_view name) {
    entry(keys_, name).press();
}

void InputService::releaseKey(std::string_view name) {
    entry(keys_, name).release();
}

void InputService::pressMouseButton(int button) {
    if (validMouseButton(button, "pressMouseButton")) {
        mouseButtons_[button].press();
    }
}

void InputService::releaseMouseButton(int button) {
    if (validMouseButton(button, "releaseMouseButton")) {
        mouseButtons_[button].release();
    }
}

void InputService::setMousePosition(Vec2 pixels) {
    if (validPosition(pixels, "mouse position")) {
        pendingMousePosition_ = pixels;
    }
}

void InputService::beginTouch(int fingerId, Vec2 pixels) {
    // Tested here because queueTouch checks the finger's state only for changes other than Began.
    if (fingerWillBeDown(fingerId)) {
        engine().error("Input: finger {} cannot begin a touch, it is down already", fingerId);
        return;
    }
    queueTouch({fingerId, TouchPhase::Began, pixels, false}, "begins");
}

void InputService::moveTouch(int fingerId, Vec2 pixels) {
    queueTouch({fingerId, TouchPhase::Moved, pixels, false}, "moves");
}

void InputService::endTouch(int fingerId) {
    // The point given is a placeholder. With keepPosition set, the commit uses where the finger is
    // by then, including moves queued ahead of this end.
    queueTouch({fingerId, TouchPhase::Ended, {0, 0}, true}, "ends");
}

void InputService::endTouch(int fingerId, Vec2 pixels) {
    queueTouch({fingerId, TouchPhase::Ended, pixels, false}, "ends");
}

void InputService::cancelTouch(int fingerId) {
    queueTouch({fingerId, TouchPhase::Canceled, {0, 0}, true}, "is cancelled");
}

bool InputService::validMouseButton(int button, std::string_view call) const {
    if (button >= 0 && button < kMouseButtons) {
        return true;
    }
    engine().error("Input.{}({}): there is no such mouse button (0 to {})", call, button, kMouseButtons - 1);
    return false;
}

bool InputService::validPosition(Vec2 pixels, std::string_view what) const {
    if (isFinite(pixels)) {
        return true;
    }
    engine().error("Input: {} ({}, {}) is not a pixel position", what, pixels.x, pixels.y);
    return false;
}

// Answers for the moment after all queued changes, not for now. It starts from the current state,
// counting fingers on a cover as down, then replays the queue so that the finger's last event
// decides. A finger that is down with an end queued may therefore begin again before the next
// frame.
bool InputService::fingerWillBeDown(int fingerId) const noexcept {
    bool down = covered(fingerId) || std::any_of(touches_.begin(), touches_.end(), [&](const Touch& touch) {
                    return touch.fingerId == fingerId && touch.phase != TouchPhase::Ended &&
                           touch.phase != TouchPhase::Canceled;
                });
    for (const TouchEvent& event : touchEvents_) {
        if (event.fingerId == fingerId) {
            down = event.phase == TouchPhase::Began || event.phase == TouchPhase::Moved;
        }
    }
    return down;
}

void InputService::queueTouch(TouchEvent event, std::string_view what) {
    if (event.phase != TouchPhase::Began && !fingerWillBeDown(event.fingerId)) {
        engine().error("Input: finger {} {} but it is not down", event.fingerId, what);
        return;
    }
    if (!event.keepPosition && !validPosition(event.position, "touch position")) {
        return;
    }
    touchEvents_.push_back(event);
}

Touch* InputService::findTouch(int fingerId) noexcept {
    const auto it = std::find_if(touches_.begin(), touches_.end(),
                                 [&](const Touch& touch) { return touch.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

void InputService::addCover(TouchCover cover) {
    covers_.push_back(std::move(cover));
}

bool InputService::fullScreenCovered() const {
    return std::any_of(covers_.begin(), covers_.end(),
                       [](const TouchCover& cover) { return !cover.alive.expired() && cover.fullScreen(); });
}

bool InputService::coverTakes(Vec2 pixels) {
    // Covers whose owner is gone are dropped first, so none of their callbacks run below.
    std::erase_if(covers_, [](const TouchCover& cover) { return cover.alive.expired(); });
    // Asked in turn, so that exactly one cover answers a touch: full-screen ones first.
    for (const TouchCover& cover : covers_) {
        if (cover.fullScreen() && cover.takes(pixels)) {
            return true;
        }
    }
    return std::any_of(covers_.begin(), covers_.end(),
                       [&](const TouchCover& cover) { return cover.takes(pixels); });
}

bool InputService::covered(int fingerId) const noexcept {
    return std::find(coveredFingers_.begin(), coveredFingers_.end(), fingerId) != coveredFingers_.end();
}

void InputService::uncover(int fingerId) {
    std::erase(coveredFingers_, fingerId);
}

void InputService::commitTouches() {
    // Done even when nothing is queued, so that an Ended or Canceled touch is readable for one
    // frame only. It also comes before new touches are added, so a finger that begins again does
    // not get a second entry.
    std::erase_if(touches_, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    const bool fullScreen = fullScreenCovered();
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {0, 0};
        if (fullScreen) {
            // The ad that came up takes the finger over (and says so).
            touch.phase = TouchPhase::Canceled;
            coveredFingers_.push_back(touch.fingerId);
            // Called for the cover's reaction alone. The result is not needed, as the finger is
            // already marked as covered.
            static_cast<void>(coverTakes(touch.position));
        }
    }
    if (touchEvents_.empty()) {
        return;
    }
    // Each finger takes its first queued change; moves right after a move merge into it. Everything
    // from a finger's first held-back change on waits for later frames, in order.
    struct FingerMark {
        int fingerId;
        TouchPhase taken;
        bool blocked;
    };
    // With Began, Moved, Moved, Ended queued for one finger, the first frame takes Began, the
    // second both moves as one, and the third Ended.
    std::vector<FingerMark> marks;
    std::vector<TouchEvent> later;
    for (const TouchEvent& event : touchEvents_) {
        auto mark = std::find_if(marks.begin(), marks.end(),
                                 [&](const FingerMark& m) { return m.fingerId == event.fingerId; });
        if (mark != marks.end()) {
            const bool merges =
                !mark->blocked && mark->taken == TouchPhase::Moved && event.phase == TouchPhase::Moved;
            if (!merges) {
                // Stops later moves from overtaking. In Moved, Ended, Began, Moved the last move
                // would otherwise merge with the first, past the end and the new begin between
                // them.
                mark->blocked = true;
                later.push_back(event);
                continue;
            }
        } else {
            marks.push_back({event.fingerId, event.phase, false});
        }
        // Changes of a covered finger stop here. Its end only frees the finger, so that its next
        // begin is offered to the covers afresh.
        if (covered(event.fingerId)) {
            if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled) {
                uncover(event.fingerId);
            }
            continue;
        }
        // Banners are asked only when a touch begins, so one that began on the game and slides
        // over a banner stays with the game.
        if (event.phase == TouchPhase::Began && coverTakes(event.position)) {
            coveredFingers_.push_back(event.fingerId);
            continue;
        }
        if (event.phase == TouchPhase::Began) {
            touches_.push_back(Touch{event.fingerId, event.position, {0, 0}, TouchPhase::Began});
            continue;
        }
        Touch* touch = findTouch(event.fingerId);
        if (touch == nullptr) {
            continue; // checked when queued; kept as a guard
        }
        const Vec2 position = event.keepPosition ? touch->position : event.position;
        // Added up, so merged moves give the whole way: from (10, 10) to (14, 10) and then (14,
        // 13) makes (4, 3).
        touch->deltaPosition += position - touch->position;
        touch->position = position;
        touch->phase = event.phase;
    }
    touchEvents_ = std::move(later);
}

void InputService::commitMouseFromTouches() {
    touchMouseDown_ = false;
    touchMouseUp_ = false;
    // With the simulation off the followed finger is let go and the held state cleared, with no up
    // moment from the touch side.
    if (!simulateMouse_) {
        mouseFinger_ = -1;
        touchMouseHeld_ = false;
        return;
    }
    const Touch* touch = mouseFinger_ >= 0 ? findTouch(mouseFinger_) : nullptr;
    // A finger that lifted last frame has left the list, which frees the mouse. Only a touch in
    // phase Began can take it over, so a second finger already resting on the screen does not
    // inherit the pointer.
    if (touch == nullptr) {
        mouseFinger_ = -1;
        const auto began = std::find_if(touches_.begin(), touches_.end(),
                                        [](const Touch& t) { return t.phase == TouchPhase::Began; });
        if (began == touches_.end()) {
            return;
        }
        touch = &*began;
        mouseFinger_ = touch->fingerId;
    }
    // The pointer moves with the finger; a finger that goes down elsewhere brings it there unmoved.
    mouseDelta_ = touch->phase == TouchPhase::Began ? Vec2{0, 0} : touch->deltaPosition;
    mousePosition_ = touch->position;
    pendingMousePosition_ = touch->position; // the pointer stays where the finger lifted
    if (touch->phase == TouchPhase::Began) {
        touchMouseDown_ = true;
        touchMouseHeld_ = true;
    } else if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
        // The finger stays the followed one for this frame; the next frame no longer finds its
        // touch and looks for a new one.
        touchMouseUp_ = true;
        touchMouseHeld_ = false;
    }
}

} // namespace furrow
