#pragma once
// ScrollRect: a scroll view. Dragging moves `content` inside `viewport` along the enabled
// axes; on release it glides on (inertia) and, with elastic movement, springs back inside.
//
// The viewport clips its content when it carries a RectMask2D. Content smaller than the
// viewport counts as viewport-sized around its pivot, so a short list stays where its pivot
// puts it. Normalized positions run 0..1 per axis: 0 shows the content's left (horizontal)
// or bottom (vertical) edge, 1 its right or top edge.
//
// The mouse wheel over the view moves the content by `scrollSensitivity` units of the view
// per step, kept inside the content's edges (a view that scrolls one way only takes both
// wheel axes for that way).
//
// Scrolling uses unscaled time, so a paused game still scrolls.
#include "stage/core/event_list.h"
#include "stage/core/transform.h"
#include "stage/input/pointer_events.h"

namespace stage {

class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
    STAGE_COMPONENT(ScrollRect, Component)
public:
    Ref<RectTransform> content;
    // The visible area; the scroll view's own rectangle when empty.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the elastic spring-back takes, roughly.
    float elasticity = 0.1f;
    bool inertia = true;
    // Fraction of the speed left after one second of gliding.
    float decelerationRate = 0.135f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    // View units one wheel step moves the content.
    float scrollSensitivity = 80;
    // The normalized position, whenever the content moved.
    EventListOf<Vec2> onValueChanged;

    void SetHorizontal(bool on) { horizontal = on; }
    void SetVertical(bool on) { vertical = on; }

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedOn(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedOn(value, 0); }
    float VerticalNormalizedPosition() const { return NormalizedOn(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedOn(value, 1); }
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(float value, int axis);

    // Content units per second (in the content's parent space).
    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    RectTransform* ViewRect() const;
    // Both in the viewport's local space; the content's is widened to the viewport's size.
    Rect ViewBounds() const;
    Rect ContentBounds() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void OnEnable() final;
    void OnDisable() final;
    void LateUpdate() final;

private:
    bool AxisOn(int axis) const { return axis == 0 ? horizontal : vertical; }
    // What the content must move by (viewport space) to sit inside after moving by `delta`.
    Vec2 OffsetFor(Vec2 delta) const;
    // A viewport-space vector in the content's parent space.
    Vec2 ViewToContent(Vec2 v) const;
    Vec2 ContentToView(Vec2 v) const;
    void SetContentPosition(Vec2 anchored);
    bool PointerInView(Vec2 screen, Vec2& local) const;
    void LinkScrollbars(bool link);
    void UpdateScrollbars();
    void ReportIfMoved();

    bool dragging_ = false;
    Vec2 velocity_;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 previousPosition_;
    Rect lastContent_, lastView_;
    bool reported_ = false;
    Ref<Scrollbar> linkedH_, linkedV_;
    unsigned long long listenerH_ = 0, listenerV_ = 0;
};

}  // namespace stage

STAGE_ENUM(stage::MovementType, {"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2})
