/*
 * Drags an object by keeping a fixed relation between two points in its parent's space:
 * OnBeginDrag stores the pointer and the placement, and OnDrag adds the pointer's travel since
 * then to that placement. The dragging_ flag guards the sequence; it is set only when the press
 * point could be mapped into the parent, and while it is off OnDrag and OnEndDrag do nothing.
 */
#include "stage/ui/draggable.h"

#include <algorithm>

#include "stage/physics2d/collider_raycaster.h"
#include "stage/platform/screen.h"
#include "stage/render/sprite_renderer.h"

namespace stage {

STAGE_REGISTER(Draggable) {
    t.Field("keepInsideParent", &Draggable::keepInsideParent);
    t.Field("bringToFront", &Draggable::bringToFront);
    t.Field("onBeginDrag", &Draggable::onBeginDrag);
    t.Field("onEndDrag", &Draggable::onEndDrag);
}

namespace {
bool HasEnabledDraggable(const GameObject* o) {
    for (; o; o = o->Parent())
        if (auto* d = o->GetComponent<Draggable>(); d && d->IsActiveAndEnabled()) return true;
    return false;
}

int SpriteOrder(GameObject* o) {
    auto* sprite = o->GetComponentInChildren<SpriteRenderer>();
    return sprite ? sprite->sortingOrder : 0;
}

void InstallColliderRaycaster() {
    ColliderRaycaster::EnsureInstalled(&HasEnabledDraggable, &SpriteOrder);
}
}  // namespace

// ---- Draggable ----

void Draggable::OnEnable() {
    if (!GetRectTransform()) InstallColliderRaycaster();
}

void Draggable::Update() {
    // The event system may have been added after this object woke.
    if (!ColliderRaycaster::Installed() && !GetRectTransform()) InstallColliderRaycaster();
}

void Draggable::OnDisable() {
    dragging_ = false;
}

bool Draggable::PointerInParent(Vec2 screen, Vec2& out) const {
    Transform* parent = GetTransform()->Parent();
    if (auto* rect = dynamic_cast<RectTransform*>(parent))
        return Screen::ScreenPointToLocalPointInRectangle(rect, screen, out);
    Vec3 world = Screen::ScreenToWorldPoint(screen);
    // The pointer is given the object's own depth before the inverse transform; with a parent
    // tilted out of the plane, another depth would change the resulting x and y.
    world.z = GetTransform()->Position().z;
    out = parent ? parent->InverseTransformPoint(world).xy() : world.xy();
    return true;
}

Vec2 Draggable::Placement() const {
    if (RectTransform* rt = GetRectTransform()) return rt->AnchoredPosition();
    return GetTransform()->LocalPosition().xy();
}

void Draggable::Place(Vec2 p) {
    if (RectTransform* rt = GetRectTransform()) {
        rt->SetAnchoredPosition(keepInsideParent ? KeptInside(p) : p);
        return;
    }
    Vec3 local = GetTransform()->LocalPosition();
    GetTransform()->SetLocalPosition({p.x, p.y, local.z});
}

// Tries p on the transform, measures the resulting rectangle, then puts the old position back, so
// the transform ends as it was and the caller applies the result.
Vec2 Draggable::KeptInside(Vec2 p) const {
    RectTransform* rt = GetRectTransform();
    auto* parent = dynamic_cast<RectTransform*>(rt->Parent());
    if (!parent) return p;
    Vec2 was = rt->AnchoredPosition();
    rt->SetAnchoredPosition(p);
    // The rectangle in the parent's space: the pivot's place plus the scaled local rect.
    Vec2 at = rt->LocalPosition().xy();
    Vec3 s = rt->LocalScale();
    Rect r = rt->GetRect();
    // A negative scale swaps the two edges, hence the min and max.
    float x0 = at.x + std::min(r.x * s.x, r.Max().x * s.x);
    float x1 = at.x + std::max(r.x * s.x, r.Max().x * s.x);
    float y0 = at.y + std::min(r.y * s.y, r.Max().y * s.y);
    float y1 = at.y + std::max(r.y * s.y, r.Max().y * s.y);
    rt->SetAnchoredPosition(was);
    Rect bounds = parent->GetRect();
    // Returns how far to move one axis. With a parent from -100 to 100, a rectangle at 80 to 120
    // gets -20 and ends at 60 to 100.
    auto shift = [](float lo, float hi, float min, float max) {
        if (hi - lo > max - min) return min - lo;  // larger than the parent: align the start
        if (lo < min) return min - lo;
        if (hi > max) return max - hi;
        return 0.0f;
    };
    return {p.x + shift(x0, x1, bounds.x, bounds.Max().x),
            p.y + shift(y0, y1, bounds.y, bounds.Max().y)};
}

void Draggable::OnBeginDrag(PointerEventData& e) {
    // Measured from the press, so the travel before the drag threshold is not lost.
    if (!PointerInParent(e.pressPosition, grabPointer_)) return;
    grabPlacement_ = Placement();
    dragging_ = true;
    if (bringToFront) GetGameObject()->SetAsLastSibling();
    onBeginDrag.Invoke();
    // A listener of onBeginDrag may have disabled this component, which clears dragging_.
    if (dragging_) OnDrag(e);
}

void Draggable::OnDrag(PointerEventData& e) {
    Vec2 pointer;
    if (!dragging_ || !PointerInParent(e.position, pointer)) return;
    // Computed from the start of the drag, not from the last move, so nothing accumulates: after
    // being held at the parent's edge, the object lines up with the grabbed point again once the
    // pointer returns.
    Place(grabPlacement_ + (pointer - grabPointer_));
}

void Draggable::OnEndDrag(PointerEventData& e) {
    if (!dragging_) return;
    // The move to the release position has to come before the flag is cleared, or OnDrag would
    // ignore it.
    OnDrag(e);
    dragging_ = false;
    onEndDrag.Invoke();
}

}  // namespace stage
