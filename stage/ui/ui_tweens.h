#pragma once
// Tween shortcuts for UI components. Each tween takes the component as its target: it dies
// quietly with it, and TweenManager::KillTarget(component) finds it.
//
//   Tweens::Fade(group, 0, 0.3f).OnComplete([=] { panel->SetActive(false); });
//   Tweens::Fade(image, 1, 0.5f);  Tweens::FillAmount(bar, 0.75f, 1);
#include "stage/core/math.h"
#include "stage/tween/shortcuts.h"

namespace stage {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Slider;

namespace Tweens {

// CanvasGroup::alpha.
Tween Fade(CanvasGroup* group, float alpha, float duration);
// The alpha of an image's, raw image's or text's colour (the other channels stay).
Tween Fade(Graphic* graphic, float alpha, float duration);
// The whole colour of a graphic.
Tween ColorTo(Graphic* graphic, Color end, float duration);
// Image::fillAmount (0..1).
Tween FillAmount(Image* image, float end, float duration);
// RectTransform::sizeDelta.
Tween SizeDelta(RectTransform* rect, Vec2 end, float duration);
// Slider::value, through SetValue (its change event runs).
Tween SliderValue(Slider* slider, float end, float duration);
// ScrollRect's normalized position (0 = left / bottom, 1 = right / top).
Tween ScrollNormalized(ScrollRect* scroll, Vec2 end, float duration);
Tween ScrollVertical(ScrollRect* scroll, float end, float duration);
Tween ScrollHorizontal(ScrollRect* scroll, float end, float duration);

}  // namespace Tweens
}  // namespace stage
