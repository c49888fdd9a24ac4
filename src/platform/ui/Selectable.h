#pragma once
// A widget the player can press (buttons, toggles). Pressing needs the widget enabled on an active
// object, its own `interactable` flag, and every canvas group above it interactable.

#include "platform/core/Component.h"

namespace furrow {

class Selectable : public Behaviour {
    FURROW_CLASS(Selectable, Behaviour)
    using SceneAbstract = Selectable; // a scene adds a Button, a Toggle...
    static void declare(ClassBuilder<Selectable>& c);

    bool interactable = true;

    /// Its own flag and every enabled canvas group above it allow pressing.
    [[nodiscard]] bool IsInteractable() const noexcept;
    /// Live and interactable: a click would act now.
    [[nodiscard]] bool acceptsClicks() const noexcept { return isActiveAndEnabled() && IsInteractable(); }
};

} // namespace furrow
