#pragma once
// Shows one of two panels by the toggle on its own object: `Menu` while the toggle is on, `Panel`
// while it is off. Nothing is applied until the toggle first changes.

#include "platform/core/Declare.h"

namespace furrow {

class SwitchPanels final : public Behaviour {
    FURROW_CLASS(SwitchPanels, Behaviour)
    static void declare(ClassBuilder<SwitchPanels>& c);

    Ref<GameObject> Menu;
    Ref<GameObject> Panel;

    void Awake() override;
    /// `Menu` active as the toggle, `Panel` the opposite.
    void OnToggleClick(bool isActive);
};

} // namespace furrow
