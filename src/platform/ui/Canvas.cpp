/*
 * Answers layer questions by climbing from canvas to canvas, caching nothing, so a reparented or
 * toggled canvas counts from the next call.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiService.h"

namespace furrow {

FURROW_REGISTER(Canvas)

void Canvas::declare(ClassBuilder<Canvas>& c) {
    c.fields<&Canvas::sortingOrder, &Canvas::overrideSorting>();
}

namespace {
// Starts at the parent object so that the canvas cannot find itself.
const Canvas* parentCanvas(const Canvas& canvas) noexcept {
    const GameObject* parent = canvas.gameObject().parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}
} // namespace

void Canvas::Awake() {
    engine().service<UiService>();
}

bool Canvas::isRootCanvas() const noexcept {
    return parentCanvas(*this) == nullptr;
}

int Canvas::effectiveSortingOrder() const noexcept {
    const Canvas* canvas = this;
    // A nested canvas of order 5 under a root of order 2 yields 5 with the override and 2 without;
    // the root's order counts whether or not it overrides.
    while (!canvas->overrideSorting) {
        const Canvas* above = parentCanvas(*canvas);
        if (above == nullptr) {
            break;
        }
        canvas = above;
    }
    return canvas->sortingOrder;
}

bool Canvas::isVisible() const noexcept {
    for (const Canvas* canvas = this; canvas != nullptr; canvas = parentCanvas(*canvas)) {
        if (!canvas->isActiveAndEnabled()) {
            return false;
        }
    }
    return true;
}

} // namespace furrow
