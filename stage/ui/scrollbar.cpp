/*
 * Keeps a value and a handle size in 0..1 and shows them by moving the handle's anchors inside its
 * parent. Pointer input is turned into a value by SetFromPointer and goes through Set, which
 * clamps, redraws and then notifies. A press fixes grabOffset_, which later drags subtract, so
 * OnPointerDown has to come before OnDrag.
 */
#include "stage/ui/scrollbar.h"

#include "stage/platform/screen.h"

namespace stage {

STAGE_REGISTER(Scrollbar) {
    t.Field("handleRect", &Scrollbar::handleRect);
    t.Field("direction", &Scrollbar::direction);
    t.Field("value", &Scrollbar::value);
    t.Field("size", &Scrollbar::size);
    t.Field("onValueChanged", &Scrollbar::onValueChanged);
    t.Method("SetValue", &Scrollbar::SetValue);
    t.Method("SetSize", &Scrollbar::SetSize);
}

int Scrollbar::Axis() const {
    return direction == ScrollbarDirection::LeftToRight ||
                   direction == ScrollbarDirection::RightToLeft
               ? 0
               : 1;
}

bool Scrollbar::Reversed() const {
    return direction == ScrollbarDirection::RightToLeft ||
           direction == ScrollbarDirection::TopToBottom;
}

void Scrollbar::Set(float v, bool notify) {
    v = Mathf::Clamp01(v);
    // Compared after clamping, so SetValue(1.5) on a bar already at 1 notifies nobody.
    bool changed = v != value;
    value = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value);
}

void Scrollbar::SetValue(float v) {
    Set(v, true);
}
void Scrollbar::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Scrollbar::SetSize(float s) {
    size = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    // Recorded even without a handle, otherwise LateUpdate would find a difference every frame.
    shownValue_ = value;
    shownSize_ = size;
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    int axis = Axis();
    float s = Mathf::Clamp01(size);
    float v = Reversed() ? 1 - value : value;
    // The handle travels only the space it leaves free: value 0.5 with size 0.2 puts the anchors
    // at 0.4 and 0.6.
    float start = v * (1 - s);
    handle->anchorMin[axis] = start;
    handle->anchorMax[axis] = start + s;
}

void Scrollbar::LateUpdate() {
    // Catches direct writes to the public fields; they are clamped and drawn, but listeners are
    // not told.
    if (shownValue_ != value || shownSize_ != size) SetValueWithoutNotify(value);
}

RectTransform* Scrollbar::Area() const {
    RectTransform* handle = handleRect.Get();
    if (!handle) return nullptr;
    return dynamic_cast<RectTransform*>(handle->Parent());
}

bool Scrollbar::PointerAlong(Vec2 screen, float& along, Rect& area) const {
    RectTransform* a = Area();
    Vec2 local;
    if (!a || !Screen::ScreenPointToLocalPointInRectangle(a, screen, local)) return false;
    area = a->GetRect();
    along = local[Axis()] - area.Min()[Axis()];
    return true;
}

void Scrollbar::SetFromPointer(Vec2 screen) {
    float along = 0;
    Rect area;
    if (!PointerAlong(screen, along, area)) return;
    float length = area.Size()[Axis()];
    float handle = length * Mathf::Clamp01(size);
    float travel = length - handle;
    // A handle as long as the bar has nowhere to go, and the division below needs a positive
    // travel.
    if (travel <= 0) return;
    // On a bar of 200 with size 0.2 the handle is 40 and the travel 160, so a pointer at 100 gives
    // (100 - 20) / 160 = 0.5.
    float t = Mathf::Clamp01((along - grabOffset_ - handle * 0.5f) / travel);
    SetValue(Reversed() ? 1 - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Cleared so that a press beside the handle centres it on the pointer.
    grabOffset_ = 0;
    float along = 0;
    Rect area;
    if (!PointerAlong(e.position, along, area)) return;
    float length = area.Size()[Axis()];
    float handle = length * Mathf::Clamp01(size);
    float v = Reversed() ? 1 - value : value;
    float center = v * (length - handle) + handle * 0.5f;
    if (std::abs(along - center) <= handle * 0.5f) {
        grabOffset_ = along - center;  // keep the grab point on the handle
        // A press on the handle leaves the value alone; only a drag moves it.
        return;
    }
    SetFromPointer(e.position);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    SetFromPointer(e.position);
}

}  // namespace stage
