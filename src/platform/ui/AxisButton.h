#pragma once
// An on-screen button that holds a named axis of the input service at `axisValue` while it is held
// (a crane's "boom up" at 1, "boom down" at -1), and puts it back when let go: to the value of
// another held button of the same axis if there is one, else to 0. Game code reads the axis with
// Input::GetAxis like any other control, from the frame after the press.

#include "platform/ui/HoldControl.h"

#include <string>

namespace furrow {

class AxisButton final : public HoldControl {
    FURROW_CLASS(AxisButton, HoldControl)
    static void declare(ClassBuilder<AxisButton>& c);

    std::string axisName = "Horizontal";
    float axisValue = 1; // −1..1

protected:
    void onHeld() override;
    void onLetGo() override;
};

} // namespace furrow
