#pragma once
// A UI layer. Widgets show and take touches only below an enabled canvas on an active object;
// among overlapping layers the one with the higher sorting order is on top. A canvas nested in
// another draws with its parent's order unless it overrides the sorting.

#include "platform/core/Component.h"

namespace furrow {

class Canvas final : public Behaviour {
    FURROW_CLASS(Canvas, Behaviour)
    static void declare(ClassBuilder<Canvas>& c);

    int sortingOrder = 0;
    /// For a nested canvas: use its own sorting order instead of its parent layer's.
    bool overrideSorting = false;

    /// True for a canvas with no canvas above it.
    [[nodiscard]] bool isRootCanvas() const noexcept;
    /// The order this layer is drawn with: its own, or for a nested canvas that does not override
    /// the sorting, that of the layer it sits in.
    [[nodiscard]] int effectiveSortingOrder() const noexcept;
    /// Shown: enabled, on an active object, and every canvas above it enabled too.
    [[nodiscard]] bool isVisible() const noexcept;

    /// Makes sure the engine has a UI service, so that touches reach this layer from the first
    /// frame, before anything else has asked for the service.
    void Awake() override;
};

} // namespace furrow
