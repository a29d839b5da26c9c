#pragma once
// Draggable: moves its object with the pointer while it is dragged.
//
// UI objects (RectTransform) move by their anchored position; world objects by their local
// position. Either way the pointer is read in the parent's space, so the point that was
// grabbed stays under the pointer whatever the parent's scale or the screen size.
//
// UI objects get the pointer through their graphic. World objects get it through their 2D
// collider: the first Draggable on a world object adds a ColliderRaycaster (physics2d) to
// the event system, which hits the colliders of world objects that carry a Draggable (on the
// object or a parent), nearest first by their sprite renderer's sorting order. UI drawn at the
// same sorting order stays in front of them.
#include <vector>

#include "stage/core/event_list.h"
#include "stage/core/transform.h"
#include "stage/input/event_system.h"
#include "stage/input/pointer_events.h"

namespace stage {

class Draggable : public Component,
                  public BeginDragHandler,
                  public DragHandler,
                  public EndDragHandler {
    STAGE_COMPONENT(Draggable, Component)
public:
    // UI objects: the rectangle stays inside the parent's rectangle.
    bool keepInsideParent = false;
    // Moves the object after its siblings when a drag begins, so it draws on top.
    bool bringToFront = false;
    EventList onBeginDrag;
    EventList onEndDrag;

    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The screen point in the parent's space (the world for a root object).
    bool PointerInParent(Vec2 screen, Vec2& out) const;
    Vec2 Placement() const;
    void Place(Vec2 p);
    // For UI objects with keepInsideParent: the placement that keeps the rectangle inside.
    Vec2 KeptInside(Vec2 p) const;

    bool dragging_ = false;
    Vec2 grabPointer_;
    Vec2 grabPlacement_;
};

}  // namespace stage
