#pragma once
// Opacity and touch rules for a whole subtree of widgets. Groups nest: the alpha multiplies down
// the hierarchy, and one group that is not interactable (or does not block raycasts) switches that
// off for everything below it. A disabled group has no effect.

#include "platform/core/Component.h"

namespace furrow {

class CanvasGroup final : public Behaviour {
    FURROW_CLASS(CanvasGroup, Behaviour)
    static void declare(ClassBuilder<CanvasGroup>& c);

    /// Buttons and toggles below can be pressed.
    bool interactable = true;
    /// Widgets below can be hit by touches; when false, touches pass through to what lies beneath.
    bool blocksRaycasts = true;

    [[nodiscard]] float alpha() const noexcept;
    /// Setter target for alpha tweens; clamped to 0..1.
    void setAlpha(float value);

private:
    float alpha_ = 1;
};

} // namespace furrow
