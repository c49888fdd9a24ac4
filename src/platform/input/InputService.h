#pragma once
// The input of a frame: touches, mouse, keys, and the named axes and buttons of the on-screen
// controls. Scripts, the scenario runner and on-screen controls set input at any time; it becomes
// current at the start of the next frame (phase 0) and stays unchanged for that whole frame, so
// every component of a frame sees the same input. Down and up moments last exactly one frame.
//
// Touches advance by at most one change per finger and frame, in the order they were made
// (successive moves merge): Began, then Moved, then Ended or Canceled. A touch that is not changed
// in a frame reads Stationary; an Ended or Canceled touch is gone the frame after. The mouse
// follows the first finger that goes down while it follows no other: its position, and button 0
// down, held and up with that finger.
//
// Three names follow the pointer as well as what sets them: the button "Fire1" is held while
// mouse button 0 is (and so while the finger the mouse follows is down), and the axes "Mouse X"
// and "Mouse Y" read the pointer's motion of the frame, kPointerAxisPerPixel a pixel (not clamped:
// a quick swipe reads more than 1), whenever nothing holds them at a value other than 0. A finger
// that goes down elsewhere, or a mouse button pressed where the mouse was just put, moves the
// pointer there without motion.
//
// What is shown over the game (a full-screen ad, a banner) is a cover: a touch that begins on a
// cover belongs to it until it lifts, and the game never sees it. While a full-screen cover is up,
// every touch is the cover's, and the game's touches that were down when it came up are
// Canceled and given to it (their fingers stay down, now the cover's, until they lift).

#include "platform/core/Math.h"

#include "platform/core/Service.h"
#include "platform/input/ButtonState.h"
#include "platform/input/Touch.h"
#include <functional>
#include <memory>

#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

/// Something shown over the game that takes touches. `alive` ends the cover when its owner goes.
struct TouchCover {
    std::weak_ptr<void> alive;
    /// Up and taking every touch now.
    std::function<bool()> fullScreen;
    /// Takes a touch beginning at this point (and answers it: a close button, a line in the log).
    std::function<bool(Vec2)> takes;
};

class InputService final : public Service {
public:
    static constexpr int kMouseButtons = 7;
    /// What one pixel of pointer motion in a frame reads on "Mouse X" / "Mouse Y".
    static constexpr float kPointerAxisPerPixel = 0.1f;

    explicit InputService(Engine& engine)
        : Service(engine) {}

    void beginFrame() override;

    // What the frame reads
    /// The named axis, −1..1; 0 for an axis nothing has set.
    [[nodiscard]] float GetAxis(std::string_view name) const noexcept;
    [[nodiscard]] bool GetButton(std::string_view name) const noexcept;
    [[nodiscard]] bool GetButtonDown(std::string_view name) const noexcept;
    [[nodiscard]] bool GetButtonUp(std::string_view name) const noexcept;
    /// Keys by name ("LeftAlt", "Space", "a"...).
    [[nodiscard]] bool GetKey(std::string_view name) const noexcept;
    [[nodiscard]] bool GetKeyDown(std::string_view name) const noexcept;
    [[nodiscard]] bool GetKeyUp(std::string_view name) const noexcept;
    /// Mouse buttons: 0 primary, 1 secondary, 2 middle.
    [[nodiscard]] bool GetMouseButton(int button) const;
    [[nodiscard]] bool GetMouseButtonDown(int button) const;
    [[nodiscard]] bool GetMouseButtonUp(int button) const;
    /// Pointer position in pixels (origin bottom left).
    [[nodiscard]] Vec2 mousePosition() const noexcept { return mousePosition_; }
    /// How far the pointer moved this frame, in pixels.
    [[nodiscard]] Vec2 mouseDelta() const noexcept { return mouseDelta_; }
    [[nodiscard]] int touchCount() const noexcept { return static_cast<int>(touches_.size()); }
    /// The touch at `index` (0 ≤ index < touchCount); an error line and a Canceled touch otherwise.
    [[nodiscard]] Touch GetTouch(int index) const;
    [[nodiscard]] std::span<const Touch> touches() const noexcept { return touches_; }

    // On-screen controls (take effect at the next frame start)
    /// Sets a named axis; values outside −1..1 are clamped.
    void SetAxis(std::string_view name, float value);
    void SetAxisZero(std::string_view name) { SetAxis(name, 0); }
    void SetButtonDown(std::string_view name);
    void SetButtonUp(std::string_view name);

    // Devices, as scripts and the scenario runner drive them (take effect at the next frame start)
    void pressKey(std::string_view name);
    void releaseKey(std::string_view name);
    void pressMouseButton(int button);
    void releaseMouseButton(int button);
    void setMousePosition(Vec2 pixels);
    /// A finger goes down; an error when that finger is down already.
    void beginTouch(int fingerId, Vec2 pixels);
    /// A finger that is down moves; an error when it is not down.
    void moveTouch(int fingerId, Vec2 pixels);
    /// A finger that is down lifts (at its last position, or at `pixels`).
    void endTouch(int fingerId);
    void endTouch(int fingerId, Vec2 pixels);
    /// A finger that is down is taken away by the system.
    void cancelTouch(int fingerId);

    /// Shows `cover` over the game from the next frame on, for as long as its owner lives.
    void addCover(TouchCover cover);
    /// A full-screen cover is up: no touch reaches the game.
    [[nodiscard]] bool fullScreenCovered() const;

    /// Whether the mouse follows the first finger (on by default, as on touch screens).
    [[nodiscard]] bool simulateMouseWithTouches() const noexcept { return simulateMouse_; }
    void setSimulateMouseWithTouches(bool on) noexcept { simulateMouse_ = on; }

private:
    struct AxisState {
        float value = 0;
        float pending = 0;
    };
    struct TouchEvent {
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position{0, 0};
        bool keepPosition = false; // an end without a position lifts where the finger is
    };

    [[nodiscard]] bool validMouseButton(int button, std::string_view call) const;
    [[nodiscard]] bool fingerWillBeDown(int fingerId) const noexcept;
    [[nodiscard]] bool validPosition(Vec2 pixels, std::string_view call) const;
    void queueTouch(TouchEvent event, std::string_view call);
    void commitTouches();
    void commitMouseFromTouches();
    void commitFire();
    Touch* findTouch(int fingerId) noexcept;
    [[nodiscard]] bool coverTakes(Vec2 pixels);
    [[nodiscard]] bool covered(int fingerId) const noexcept;
    void uncover(int fingerId);

    std::map<std::string, AxisState, std::less<>> axes_;
    std::map<std::string, ButtonState, std::less<>> buttons_;
    std::map<std::string, ButtonState, std::less<>> keys_;
    std::array<ButtonState, kMouseButtons> mouseButtons_{};
    Vec2 mousePosition_{0, 0};
    Vec2 pendingMousePosition_{0, 0};
    Vec2 mouseDelta_{0, 0};
    // "Fire1" as held by its own name or by the pointer.
    bool fireHeld_ = false;
    bool fireDown_ = false;
    bool fireUp_ = false;
    std::vector<Touch> touches_;
    std::vector<TouchEvent> touchEvents_;
    std::vector<TouchCover> covers_;
    /// Fingers down on a cover: their changes never reach the game.
    std::vector<int> coveredFingers_;
    int mouseFinger_ = -1;
    bool touchMouseDown_ = false;
    bool touchMouseHeld_ = false;
    bool touchMouseUp_ = false;
    bool simulateMouse_ = true;
};

} // namespace furrow
