#pragma once
// An on-screen button that holds a named button of the input service down while it is held (a
// hold-to-fill button, a horn) and releases it when let go, unless another held button of the
// same name still holds it. Game code reads it with Input::GetButton / GetButtonDown / GetButtonUp.

#include "platform/ui/HoldControl.h"

#include <string>

namespace furrow {

class HoldButton final : public HoldControl {
    FURROW_CLASS(HoldButton, HoldControl)
    static void declare(ClassBuilder<HoldButton>& c);

    std::string buttonName;

protected:
    void onHeld() override;
    void onLetGo() override;
};

} // namespace furrow
