#pragma once
// Reading input from game code without passing the engine around: every call goes to the input
// service of the engine that runs now.
//
//   const int turn = static_cast<int>(Input::GetAxis(axisBodyString));

#include "platform/input/InputService.h"

namespace furrow {

class Input {
public:
    [[nodiscard]] static InputService& service();

    [[nodiscard]] static float GetAxis(std::string_view name) { return service().GetAxis(name); }
    [[nodiscard]] static bool GetButton(std::string_view name) { return service().GetButton(name); }
    [[nodiscard]] static bool GetButtonDown(std::string_view name) { return service().GetButtonDown(name); }
    [[nodiscard]] static bool GetButtonUp(std::string_view name) { return service().GetButtonUp(name); }
    [[nodiscard]] static bool GetKey(std::string_view name) { return service().GetKey(name); }
    [[nodiscard]] static bool GetKeyDown(std::string_view name) { return service().GetKeyDown(name); }
    [[nodiscard]] static bool GetKeyUp(std::string_view name) { return service().GetKeyUp(name); }
    [[nodiscard]] static bool GetMouseButton(int button) { return service().GetMouseButton(button); }
    [[nodiscard]] static bool GetMouseButtonDown(int button) { return service().GetMouseButtonDown(button); }
    [[nodiscard]] static bool GetMouseButtonUp(int button) { return service().GetMouseButtonUp(button); }
    [[nodiscard]] static Vec2 mousePosition() { return service().mousePosition(); }
    [[nodiscard]] static int touchCount() { return service().touchCount(); }
    [[nodiscard]] static Touch GetTouch(int index) { return service().GetTouch(index); }

    /// On-screen controls set their axes and buttons here; seen from the next frame on.
    static void SetAxis(std::string_view name, float value) { service().SetAxis(name, value); }
    static void SetAxisZero(std::string_view name) { service().SetAxisZero(name); }
    static void SetButtonDown(std::string_view name) { service().SetButtonDown(name); }
    static void SetButtonUp(std::string_view name) { service().SetButtonUp(name); }
};

} // namespace furrow
