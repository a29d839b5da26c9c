/*
 * Maps a value between two limits to a 0..1 fraction and back, and shows the fraction through a
 * fill, a handle or both. Setters and pointer input pass through Set, which limits the value,
 * redraws and then notifies if it changed. OnPointerDown decides the grab offset that
 * SetFromPointer subtracts during the drag. LateUpdate picks up values written straight to the
 * field.
 */
#include "stage/ui/slider.h"

#include <cmath>

#include "stage/platform/screen.h"
#include "stage/ui/image.h"

namespace stage {

STAGE_REGISTER(Slider) {
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("direction", &Slider::direction);
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("value", &Slider::value);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Method("SetValue", &Slider::SetValue);
    t.Method("SetNormalizedValue", &Slider::SetNormalizedValue);
}

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Clamped(float v) const {
    // The limits may be given in descending order, while Clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Clamped(v);
    bool changed = v != value;
    value = v;
    // Drawn before notifying, so listeners find the fill and handle already in place.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero, so the slider shows as empty.
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    // Also holds for descending limits: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    return Mathf::Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) {
    // Going through SetValue applies whole-number rounding and the change event to pointer input
    // too.
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(n)));
}

void Slider::UpdateVisuals() {
    shown_ = value;
    int axis = Axis();
    float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Image* image = fill->GetComponent<Image>();
        // A filled image cuts itself by amount, so its rectangle must span the whole axis;
        // shrinking the anchors as well would apply the fraction twice.
        if (image && image->type == ImageType::Filled) {
            image->SetFillAmount(n);
            fill->anchorMin[axis] = 0;
            fill->anchorMax[axis] = 1;
        } else {
            // Other fills are stretched from the starting end: at 0.3 the anchors are 0 and 0.3,
            // or 0.7 and 1 when reversed.
            fill->anchorMin[axis] = Reversed() ? 1 - n : 0;
            fill->anchorMax[axis] = Reversed() ? 1 : n;
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = Reversed() ? 1 - n : n;
        // Both anchors meet at one point, so the handle keeps its own length along the axis.
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

void Slider::LateUpdate() {
    // Writes made directly to value are limited and drawn here without running onValueChanged.
    if (shown_ != value) SetValueWithoutNotify(value);
}

RectTransform* Slider::ClickRect() const {
    // The handle's parent is preferred because the handle's anchors are fractions of it; the
    // fill's parent serves sliders without a handle.
    if (RectTransform* h = handleRect.Get())
        if (Transform* p = h->Parent()) return dynamic_cast<RectTransform*>(p);
    if (RectTransform* f = fillRect.Get())
        if (Transform* p = f->Parent()) return dynamic_cast<RectTransform*>(p);
    return nullptr;
}

void Slider::SetFromPointer(Vec2 screen) {
    RectTransform* area = ClickRect();
    if (!area) return;
    Vec2 local;
    if (!Screen::ScreenPointToLocalPointInRectangle(area, screen, local)) return;
    Rect r = area->GetRect();
    int axis = Axis();
    float size = r.Size()[axis];
    if (size <= 0) return;
    // In an area 200 long starting at -100, a pointer at 50 with no grab offset gives 150 / 200 =
    // 0.75. The full length counts, since the handle's centre reaches both ends.
    float t = (local[axis] - grabOffset_[axis] - r.Min()[axis]) / size;
    t = Mathf::Clamp01(t);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    grabOffset_ = {};
    RectTransform* handle = handleRect.Get();
    Vec2 local;
    if (handle && Screen::RectangleContainsScreenPoint(handle, e.position) &&
        Screen::ScreenPointToLocalPointInRectangle(handle, e.position, local)) {
        // Remembers how far from the handle's centre it was grabbed, so the first drag does not
        // make it jump.
        grabOffset_ = local - handle->GetRect().Center();
        return;
    }
    // A press elsewhere moves the value there at once, and a drag can carry on from it.
    SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    SetFromPointer(e.position);
}

}  // namespace stage
