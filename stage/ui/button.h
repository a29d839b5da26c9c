#pragma once
// Selectable: the base of UI controls that react to the pointer (buttons, sliders,
// scrollbars). It knows whether it is interactable (its own flag and the canvas groups
// above) and tints its target graphic by state: normal, highlighted (pointer over it),
// pressed, disabled.
//
// The tint multiplies the graphic's own colour: with the normal tint white, the graphic
// shows its authored colour; a colour set on the graphic by other code (a fade) is kept and
// tinted on top.
//
// Button: a Selectable whose onClick runs when it is clicked while interactable.
#include "stage/core/event_list.h"
#include "stage/input/pointer_events.h"
#include "stage/ui/graphic.h"

namespace stage {

enum class SelectableTransition { None, ColorTint };
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
    STAGE_COMPONENT(Selectable, Component)
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    // The graphic tinted by state; the object's own graphic when left empty.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Seconds (unscaled) a tint change takes.
    float fadeDuration = 0.1f;

    // Its own flag, enabled on an active object, and every canvas group above interactable.
    bool IsInteractable() const;
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Pressed by the pointer and not yet released.
    bool IsPressed() const { return pressed_; }
    bool IsHovered() const { return hovered_; }
    SelectionState CurrentState() const;
    // The tint shown now (between two states while fading).
    Color CurrentTint() const { return tint_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    // Controls derived from this one use UpdateControl and the late pass.
    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;
    void Update() final;
    virtual void UpdateControl() {}
    virtual void OnControlDisable() {}

private:
    Color TintFor(SelectionState state) const;
    void ApplyTint(const Color& tint);
    void RefreshTint(bool instant);

    bool pressed_ = false;
    bool hovered_ = false;
    Color tint_ = Color::White();
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeElapsed_ = 0;
    // What was written to the graphic, to tell other code's colour changes apart.
    Ref<Graphic> tinted_;
    Color applied_ = Color::White();
    Color written_ = Color::White();
    Color base_ = Color::White();
};

class Button : public Selectable, public PointerClickHandler {
    STAGE_COMPONENT(Button, Selectable)
public:
    EventList onClick;

    // Runs onClick as a click does (nothing when not interactable).
    void Click();
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace stage

STAGE_ENUM(stage::SelectableTransition, {"None", 0}, {"ColorTint", 1})
