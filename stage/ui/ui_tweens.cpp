/*
 * Builds tweens for UI components by giving To or FadeAlpha a getter, a setter, an end value and a
 * duration. Each function checks its target first and returns an empty Tween when that fails. Both
 * lambdas then capture a Ref by value, so once the component is gone the getter yields a zero
 * value and the setter does nothing.
 */
#include "stage/ui/ui_tweens.h"

#include "stage/core/transform.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/graphic.h"
#include "stage/ui/image.h"
#include "stage/ui/scroll_rect.h"
#include "stage/ui/slider.h"

namespace stage::Tweens {

// Getters and setters hold handles: a tween outliving its target in a sequence stays safe.

Tween Fade(CanvasGroup* group, float alpha, float duration) {
    if (!detail::CheckTarget(group, "canvas group fade")) return {};
    Ref<CanvasGroup> g(group);
    return To(
        group, [g] { return g ? g->alpha : 0.0f; },
        [g](float a) {
            if (g) g->alpha = a;
        },
        alpha, duration);
}

Tween Fade(Graphic* graphic, float alpha, float duration) {
    if (!detail::CheckTarget(graphic, "graphic fade")) return {};
    Ref<Graphic> g(graphic);
    // Alpha is stored inside color, so the accessors pass whole colours and FadeAlpha deals with
    // the alpha.
    return FadeAlpha(
        graphic, [g] { return g ? g->color : Color::Clear(); },
        [g](Color c) {
            if (g) g->color = c;
        },
        alpha, duration);
}

Tween ColorTo(Graphic* graphic, Color end, float duration) {
    if (!detail::CheckTarget(graphic, "graphic colour")) return {};
    Ref<Graphic> g(graphic);
    return To(
        graphic, [g] { return g ? g->color : Color::Clear(); },
        [g](Color c) {
            if (g) g->color = c;
        },
        end, duration);
}

Tween FillAmount(Image* image, float end, float duration) {
    if (!detail::CheckTarget(image, "fill amount")) return {};
    Ref<Image> i(image);
    return To(
        image, [i] { return i ? i->fillAmount : 0.0f; },
        [i](float v) {
            // Written through the setter, not the field, so SetFillAmount's own handling applies
            // at each step.
            if (i) i->SetFillAmount(v);
        },
        end, duration);
}

Tween SizeDelta(RectTransform* rect, Vec2 end, float duration) {
    if (!detail::CheckTarget(rect, "size delta")) return {};
    Ref<RectTransform> r(rect);
    return To(
        rect, [r] { return r ? r->sizeDelta : Vec2{}; },
        [r](Vec2 v) {
            // Both axes are written together; to animate only the width, pass the current height
            // in end.
            if (r) r->sizeDelta = v;
        },
        end, duration);
}

Tween SliderValue(Slider* slider, float end, float duration) {
    if (!detail::CheckTarget(slider, "slider value")) return {};
    Ref<Slider> s(slider);
    return To(
        slider, [s] { return s ? s->Value() : 0.0f; },
        [s](float v) {
            // With wholeNumbers the stored value moves in jumps while the tween runs smoothly: 2.4
            // is stored as 2. Steps that leave the stored value unchanged raise no event.
            if (s) s->SetValue(v);
        },
        end, duration);
}

Tween ScrollNormalized(ScrollRect* scroll, Vec2 end, float duration) {
    if (!detail::CheckTarget(scroll, "scroll position")) return {};
    Ref<ScrollRect> s(scroll);
    return To(
        scroll, [s] { return s ? s->NormalizedPosition() : Vec2{}; },
        [s](Vec2 v) {
            if (!s) return;
            // Done at each step, not once at the start, so movement that begins during the tween
            // does not add to the position being set.
            s->StopMovement();
            s->SetNormalizedPosition(v);
        },
        end, duration);
}

Tween ScrollVertical(ScrollRect* scroll, float end, float duration) {
    if (!detail::CheckTarget(scroll, "scroll position")) return {};
    Ref<ScrollRect> s(scroll);
    // Reads and writes the vertical coordinate alone, so a horizontal tween can run beside this
    // one.
    return To(
        scroll, [s] { return s ? s->VerticalNormalizedPosition() : 0.0f; },
        [s](float v) {
            if (!s) return;
            s->StopMovement();
            s->SetVerticalNormalizedPosition(v);
        },
        end, duration);
}

Tween ScrollHorizontal(ScrollRect* scroll, float end, float duration) {
    if (!detail::CheckTarget(scroll, "scroll position")) return {};
    Ref<ScrollRect> s(scroll);
    return To(
        scroll, [s] { return s ? s->HorizontalNormalizedPosition() : 0.0f; },
        [s](float v) {
            // One test covers both calls below, as neither may run on a destroyed component.
            if (!s) return;
            s->StopMovement();
            s->SetHorizontalNormalizedPosition(v);
        },
        end, duration);
}

}  // namespace stage::Tweens
