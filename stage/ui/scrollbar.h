#pragma once
// Scrollbar: a handle of `size` (0..1 of the bar) moved along the bar by `value` (0..1),
// dragged by the pointer. A scroll view links its scrollbars: the bar follows the content
// and moving the bar scrolls the content.
#include "stage/core/event_list.h"
#include "stage/core/transform.h"
#include "stage/ui/button.h"

namespace stage {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable, public DragHandler {
    STAGE_COMPONENT(Scrollbar, Selectable)
public:
    // Placed inside its parent rectangle (the sliding area).
    Ref<RectTransform> handleRect;
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    // Read freely; set through SetValue (a direct write is shown at the frame's end).
    float value = 0;
    float size = 0.2f;
    EventListOf<float> onValueChanged;

    float Value() const { return value; }
    // Clamped to 0..1; runs onValueChanged when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetSize(float s);
    int Axis() const;
    bool Reversed() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    RectTransform* Area() const;
    // The pointer along the axis in the area's local space; false when it cannot be read.
    bool PointerAlong(Vec2 screen, float& along, Rect& area) const;
    void SetFromPointer(Vec2 screen);

    float grabOffset_ = 0;
    float shownValue_ = -1, shownSize_ = -1;
};

}  // namespace stage

STAGE_ENUM(stage::ScrollbarDirection, {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2},
           {"TopToBottom", 3})
