#pragma once
// Tweens of widget values, the ones screens use everywhere: a progress bar's fill, a fade, a panel
// sliding in.
//
//   co_await fillTo(*bar, 1, 5);
//   fadeTo(*group, 0, 0.3f).onComplete([this] { panel->SetActive(false); });
//
// Each tween belongs to the widget's object: killTweensOf(object) ends it, and it ends quietly once
// the object (or the widget alone) is destroyed.

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace furrow {

class CanvasGroup;
class Graphic;
class Image;
class UiRect;

/// The image's fill amount, from where it stands to `to` (0..1).
Tween fillTo(Image& image, float to, float duration);
/// The group's alpha (0..1).
Tween fadeTo(CanvasGroup& group, float alpha, float duration);
/// The alpha of an image's or text's colour (0..1).
Tween fadeTo(Graphic& graphic, float alpha, float duration);
/// The rect's anchored position, in pixels.
Tween anchoredMoveTo(UiRect& rect, Vec2 to, float duration);

} // namespace furrow
