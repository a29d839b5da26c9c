/*
 * Turns pointer events and interactability into a tint and fades the target graphic towards it.
 * The pointer handlers only keep flags and call RefreshTint(), which chooses the tint to reach;
 * Update() advances the fade, and ApplyTint() does the writing. The graphic's own colour is held
 * apart from the tint in base_, so tints replace one another instead of multiplying up. Button
 * adds a click that is checked against the same interactable state.
 */
#include "stage/ui/button.h"

#include <cmath>

#include "stage/core/time.h"
#include "stage/input/event_system.h"
#include "stage/ui/canvas_group.h"

namespace stage {

STAGE_REGISTER(Selectable) {
    t.Field("interactable", &Selectable::interactable);
    t.Field("transition", &Selectable::transition);
    t.Field("targetGraphic", &Selectable::targetGraphic);
    t.Field("normalColor", &Selectable::normalColor);
    t.Field("highlightedColor", &Selectable::highlightedColor);
    t.Field("pressedColor", &Selectable::pressedColor);
    t.Field("disabledColor", &Selectable::disabledColor);
    t.Field("fadeDuration", &Selectable::fadeDuration);
    t.Method("SetInteractable", &Selectable::SetInteractable);
}

STAGE_REGISTER(Button) {
    t.Field("onClick", &Button::onClick);
    t.Method("Click", &Button::Click);
}

namespace {
// Undoes a tint on one channel; a zero tint leaves nothing to recover, so `fallback` wins.
float Untint(float shown, float tint, float fallback) {
    // A shown 0.39 under a tint of 0.78 gives back 0.5.
    return std::fabs(tint) < 1e-4f ? fallback : shown / tint;
}
}  // namespace

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::Interactable(GetGameObject());
}

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    // Otherwise a control disabled while held down would show as pressed when it is made
    // interactable again.
    if (!value) pressed_ = false;
    RefreshTint(false);
}

SelectionState Selectable::CurrentState() const {
    // The order sets the precedence: disabled hides a press, and a press hides the hover.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    // Only the press is refused. Release, enter and exit are tracked even when not interactable,
    // so the flags are right once the control can be used again.
    if (!IsInteractable()) return;
    pressed_ = true;
    RefreshTint(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    RefreshTint(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    RefreshTint(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    RefreshTint(false);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    EventSystem::Get();  // a control is no use without pointer events
}

void Selectable::OnEnable() {
    // Shows the right tint at once instead of fading in from the white that OnDisable() left.
    RefreshTint(true);
}

void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    // Leave the graphic with its own colour.
    fadeTo_ = fadeFrom_ = Color::White();
    // White multiplies to no change, so this writes base_ back to the graphic.
    ApplyTint(Color::White());
    OnControlDisable();
}

void Selectable::Update() {
    // Groups above may change interactability without telling us.
    RefreshTint(false);
    // The last step may overshoot: 0.09 + 0.02 of a 0.1 fade gives k = 1.1. If that did not land
    // exactly on fadeTo_, the branch below writes it in the next frame. After that nothing is
    // written until the tint changes.
    if (fadeElapsed_ < fadeDuration) {
        fadeElapsed_ += Time::UnscaledDeltaTime();
        float k = fadeDuration > 0 ? fadeElapsed_ / fadeDuration : 1.0f;
        ApplyTint(Color::Lerp(fadeFrom_, fadeTo_, k));
    } else if (!(tint_ == fadeTo_)) {
        ApplyTint(fadeTo_);
    }
    UpdateControl();
}

Color Selectable::TintFor(SelectionState state) const {
    if (transition != SelectableTransition::ColorTint) return Color::White();
    switch (state) {
        case SelectionState::Normal:
            return normalColor;
        case SelectionState::Highlighted:
            return highlightedColor;
        case SelectionState::Pressed:
            return pressedColor;
        case SelectionState::Disabled:
            return disabledColor;
    }
    return normalColor;
}

void Selectable::RefreshTint(bool instant) {
    // Without a colour tint every state is white: no need to look up the groups above.
    Color target =
        transition == SelectableTransition::ColorTint ? TintFor(CurrentState()) : Color::White();
    if (instant || fadeDuration <= 0) {
        fadeFrom_ = fadeTo_ = target;
        // Marks the fade as finished, so Update() does not start blending again.
        fadeElapsed_ = fadeDuration;
        ApplyTint(target);
        return;
    }
    // Update() comes here every frame, so an unchanged target must leave a running fade alone. A
    // new one starts from the tint shown now, so a fade cut short does not jump.
    if (target == fadeTo_) return;
    fadeFrom_ = tint_;
    fadeTo_ = target;
    fadeElapsed_ = 0;
}

void Selectable::ApplyTint(const Color& tint) {
    tint_ = tint;
    Graphic* g = targetGraphic.Get();
    if (g != tinted_.Get()) {
        // A new target: its colour is its own.
        tinted_ = g;
        // Taken before the first write to this graphic, while its colour is still free of our
        // tint.
        if (g) base_ = g->color;
        applied_ = Color::White();
    } else if (g && !(g->color == written_)) {
        // Someone else changed the colour since we wrote it: that is the new own colour.
        Color c = g->color;
        // The foreign colour is read as already tinted, so it stays as set until the tint changes.
        // With 0.78 applied, a red set to 0.39 makes the base 0.5, which a white tint then shows.
        // Channels with a tint near zero keep their old base.
        base_ = {Untint(c.r, applied_.r, base_.r), Untint(c.g, applied_.g, base_.g),
                 Untint(c.b, applied_.b, base_.b), Untint(c.a, applied_.a, base_.a)};
    }
    if (!g) return;
    g->color = base_ * tint;
    // Read back from the graphic, so the next call compares with what it really holds.
    written_ = g->color;
    applied_ = tint;
}

void Button::Click() {
    // Tested here and not in OnPointerClick(), so clicks made by code obey the same rule.
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

}  // namespace stage
