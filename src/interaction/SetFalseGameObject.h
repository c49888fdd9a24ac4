#pragma once
// A button's helper: SetFalse switches `x` off (a panel closing itself); when this component is
// disabled, the listeners that code added to the button of its object are removed (the calls the
// designer bound stay).

#include "platform/core/Declare.h"

namespace furrow {

class SetFalseGameObject final : public Behaviour {
    FURROW_CLASS(SetFalseGameObject, Behaviour)
    static void declare(ClassBuilder<SetFalseGameObject>& c);

    Ref<GameObject> x;

    void SetFalse();
    void OnDisable() override;
};

} // namespace furrow
