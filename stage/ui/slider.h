#pragma once
// Slider: a value between minValue and maxValue, shown by a fill rectangle and a handle,
// set by pressing and dragging along its axis.
//
// The fill stretches from the start of its parent rectangle to the value (or, when the fill
// carries a Filled image, covers it whole and sets its fillAmount); the handle is anchored at
// the value. Pointer positions are read in the handle's parent rectangle (the fill's parent
// without a handle); a press on the handle keeps where it was grabbed.
#include "stage/core/event_list.h"
#include "stage/core/transform.h"
#include "stage/ui/button.h"

namespace stage {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler {
    STAGE_COMPONENT(Slider, Selectable)
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    // Read freely; set through SetValue (a direct write is shown at the next frame's end
    // without an event).
    float value = 0;
    EventListOf<float> onValueChanged;

    float Value() const { return value; }
    // Clamps (and rounds with wholeNumbers); runs onValueChanged when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue.
    float NormalizedValue() const;
    void SetNormalizedValue(float n);
    // 0 for the horizontal directions, 1 for the vertical ones.
    int Axis() const;
    bool Reversed() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    RectTransform* ClickRect() const;
    void SetFromPointer(Vec2 screen);

    Vec2 grabOffset_;
    float shown_ = -1;
};

}  // namespace stage

STAGE_ENUM(stage::SliderDirection, {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2},
           {"TopToBottom", 3})
