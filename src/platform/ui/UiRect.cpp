/*
 * Places a widget on the screen by walking up its ancestors: screenRect asks for the parent rect,
 * which asks the next UiRect above, until UiService supplies the whole screen. Nothing is cached.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiService.h"

namespace furrow {

FURROW_REGISTER(UiRect)

void UiRect::declare(ClassBuilder<UiRect>& c) {
    c.fields<&UiRect::size, &UiRect::anchoredPosition>();
}

ScreenRect UiRect::screenRect() const {
    // On an 800 by 600 screen with no UiRect above, an anchoredPosition of (10, 20) puts the
    // centre at (410, 320).
    return ScreenRect::fromCentre(parentScreenRect().centre() + anchoredPosition, size);
}

void UiRect::setScreenPosition(Vec2 screenPoint) {
    anchoredPosition = anchoredPositionAt(screenPoint);
}

Vec2 UiRect::anchoredPositionAt(Vec2 screenPoint) const {
    return screenPoint - parentScreenRect().centre();
}

Vec2 UiRect::anchoredPositionOver(Vec3 worldPoint, const Camera& camera) const {
    const Vec3 screen = camera.WorldToScreenPoint(worldPoint);
    return anchoredPositionAt({screen.x, screen.y});
}

ScreenRect UiRect::parentScreenRect() const {
    for (const GameObject* object = gameObject().parent(); object != nullptr; object = object->parent()) {
        if (const UiRect* rect = object->GetComponent<UiRect>()) {
            return rect->screenRect();
        }
    }
    return engine().service<UiService>().screenRect();
}

} // namespace furrow
