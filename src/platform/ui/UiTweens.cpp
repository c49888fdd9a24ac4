/*
 * Builds tweens for single widget properties by giving the tween service a getter, a setter, an
 * end value and a duration. The getter and setter hold the widget through a Ref.
 */
#include "platform/ui/UiTweens.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

namespace furrow {

namespace {

/// A float of `widget` read and written through its Ref, so a widget destroyed alone is left alone.
template <class W, class Get, class Set>
Tween widgetFloat(W& widget, Get get, Set set, float to, float duration) {
    const Ref<W> held(&widget);
    // Once the widget is gone the getter answers 0 and the setter does nothing, so neither touches
    // it.
    return tweens(widget).floatTo(
        &widget.gameObject(), [held, get] { return held ? get(*held) : 0.0f; },
        [held, set](float value) {
            if (held) {
                set(*held, value);
            }
        },
        to, duration);
}

} // namespace

Tween fillTo(Image& image, float to, float duration) {
    return widgetFloat(
        image, [](Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.setFillAmount(v); }, to,
        duration);
}

Tween fadeTo(CanvasGroup& group, float alpha, float duration) {
    return widgetFloat(
        group, [](CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, float v) { g.setAlpha(v); },
        alpha, duration);
}

Tween fadeTo(Graphic& graphic, float alpha, float duration) {
    // The colour is written directly, so the clamp is done here: a value of 1.2 is stored as 1.
    return widgetFloat(
        graphic, [](Graphic& g) { return g.color.a; },
        [](Graphic& g, float v) { g.color.a = std::clamp(v, 0.0f, 1.0f); }, alpha, duration);
}

Tween anchoredMoveTo(UiRect& rect, Vec2 to, float duration) {
    // Same pattern as widgetFloat, repeated because that helper handles only floats.
    const Ref<UiRect> held(&rect);
    return tweens(rect).vec2To(
        &rect.gameObject(), [held] { return held ? held->anchoredPosition : Vec2(0, 0); },
        [held](Vec2 value) {
            if (held) {
                // Goes through the setter and not the field that the getter reads.
                held->setAnchoredPosition(value);
            }
        },
        to, duration);
}

} // namespace furrow
