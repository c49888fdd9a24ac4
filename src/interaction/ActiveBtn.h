#pragma once
// A button's helper that shows the cement button.

#include "platform/core/Declare.h"

namespace furrow {

class ActiveBtn final : public Behaviour {
    FURROW_CLASS(ActiveBtn, Behaviour)
    static void declare(ClassBuilder<ActiveBtn>& c);

    Ref<GameObject> CementBtn;

    void OnCementBtn();
};

} // namespace furrow
