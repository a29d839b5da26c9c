/*
 * Scrolls a content rectangle inside a view by drag, wheel, scrollbar or a set position. Edges are
 * compared in the view's local space, while the content moves by its anchored position in its
 * parent's space; ViewToContent and ContentToView carry offsets between the two. Drag events place
 * the content directly and LateUpdate does the rest: it springs, glides or clamps, measures the
 * drag's speed, refreshes the scrollbars and reports changes.
 */
#include "stage/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "stage/core/time.h"
#include "stage/input/event_system.h"
#include "stage/platform/screen.h"
#include "stage/ui/scrollbar.h"

namespace stage {

STAGE_REGISTER(ScrollRect) {
    t.Field("content", &ScrollRect::content);
    t.Field("viewport", &ScrollRect::viewport);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Field("movementType", &ScrollRect::movementType);
    t.Field("elasticity", &ScrollRect::elasticity);
    t.Field("inertia", &ScrollRect::inertia);
    t.Field("decelerationRate", &ScrollRect::decelerationRate);
    t.Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
    t.Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
    t.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    t.Field("onValueChanged", &ScrollRect::onValueChanged);
    t.Method("SetHorizontal", &ScrollRect::SetHorizontal);
    t.Method("SetVertical", &ScrollRect::SetVertical);
    t.Method("SetNormalizedPosition", &ScrollRect::SetNormalizedPosition);
    t.Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
    t.Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
    t.Method("StopMovement", &ScrollRect::StopMovement);
}

namespace {

// How far content pulled `overshoot` past the edge appears to go: less and less the further
// it is pulled, never more than the view's size.
float Rubber(float overshoot, float viewSize) {
    // A view without size would divide by zero below. In a 500 wide view, a pull of 100 shows as
    // about 50 and a pull of 1000 as about 262.
    if (viewSize <= 0) return 0;
    float k = 1 - 1 / (std::fabs(overshoot) * 0.55f / viewSize + 1);
    return k * viewSize * (overshoot < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from `current` towards `target`, reaching it in about
// `smoothTime` seconds; `speed` carries over between frames.
float SpringTo(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps the division below finite when the elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates e^-x. It stays between 0 and 1 for any positive x, so a long frame cannot make
    // the spring blow up.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Do not overshoot the target.
    if ((target - current > 0) == (out > target)) {
        // Going up, above the target means passed; going down, at or below it does. The speed is
        // dropped so the next frame does not carry on past.
        out = target;
        speed = 0;
    }
    return out;
}
}  // namespace

// Without a viewport the object's own rectangle is the view.
RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetRectTransform();
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* view = ViewRect();
    return view ? view->GetRect() : Rect{};
}

// The content's box in the view's local space, taken from its world corners so that scale and
// rotation count. Without a view or content it is an empty rectangle.
Rect ScrollRect::ContentBounds() const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return {};
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec3& w : corners) {
        Vec2 p = view->InverseTransformPoint(w).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Rect v = view->GetRect();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = v.Size()[axis] - (hi[axis] - lo[axis]);
        // Content smaller than the view is padded to the view's size, shared out by its pivot.
        // Content 300 high in a view of 500 with pivot 1 gets all 200 below it, so it rests
        // against the top. It also means the box is never smaller than the view, on which
        // OffsetFor and OnScroll rely.
        if (excess > 0) {
            float pivot = c->pivot[axis];
            lo[axis] -= excess * pivot;
            hi[axis] += excess * (1 - pivot);
        }
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float ScrollRect::NormalizedOn(int axis) const {
    Rect c = ContentBounds(), v = ViewBounds();
    float hidden = c.Size()[axis] - v.Size()[axis];
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    if (hidden <= 0.001f) return v.Min()[axis] > c.Min()[axis] + 0.001f ? 1.0f : 0.0f;
    // 0 is the left or bottom end and 1 the right or top. With content 1000 and a view of 400, 600
    // is hidden; content starting 150 before the view gives 0.25.
    return (v.Min()[axis] - c.Min()[axis]) / hidden;
}

Vec2 ScrollRect::NormalizedPosition() const {
    return {NormalizedOn(0), NormalizedOn(1)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    // Each axis updates the scrollbars and reports by itself, so when both move, onValueChanged
    // first fires with only x changed.
    SetNormalizedOn(position.x, 0);
    SetNormalizedOn(position.y, 1);
}

void ScrollRect::SetNormalizedOn(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    Rect cb = ContentBounds(), vb = ViewBounds();
    float hidden = cb.Size()[axis] - vb.Size()[axis];
    // The inverse of NormalizedOn: with 600 hidden and the view starting at 0, a value of 0.25
    // puts the content's low edge at -150. The value is not clamped here; LateUpdate brings back
    // content that lands past an edge, unless movement is unrestricted.
    float wantedMin = vb.Min()[axis] - value * hidden;
    float move = wantedMin - cb.Min()[axis];
    if (std::fabs(move) < 0.0001f) return;
    Vec2 delta;
    delta[axis] = move;
    SetContentPosition(c->AnchoredPosition() + ViewToContent(delta));
    UpdateScrollbars();
    ReportIfMoved();
}

Vec2 ScrollRect::ViewToContent(Vec2 v) const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return v;
    Transform* parent = c->Parent();
    // When the view is the content's parent both share one space and the offset needs no
    // conversion.
    if (!parent || parent == view) return v;
    return parent->InverseTransformVector(view->TransformVector(Vec3(v))).xy();
}

Vec2 ScrollRect::ContentToView(Vec2 v) const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return v;
    Transform* parent = c->Parent();
    if (!parent || parent == view) return v;
    return view->InverseTransformVector(parent->TransformVector(Vec3(v))).xy();
}

// The correction, in view units, that would bring the content back to the edge after moving by
// `delta`; zero while it still covers the view. With the view starting at 0 and the content at
// -150, a delta of 200 leaves a gap of 50 and gives -50.
Vec2 ScrollRect::OffsetFor(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect c = ContentBounds(), v = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!AxisOn(axis)) continue;
        float lo = c.Min()[axis] + delta[axis];
        float hi = c.Max()[axis] + delta[axis];
        if (lo > v.Min()[axis] + 0.001f)
            offset[axis] = v.Min()[axis] - lo;
        else if (hi < v.Max()[axis] - 0.001f)
            offset[axis] = v.Max()[axis] - hi;
    }
    return offset;
}

// Content moves go through here, so an axis that is switched off keeps its place whatever the
// caller asks.
void ScrollRect::SetContentPosition(Vec2 anchored) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 now = c->AnchoredPosition();
    if (!horizontal) anchored.x = now.x;
    if (!vertical) anchored.y = now.y;
    c->SetAnchoredPosition(anchored);
}

bool ScrollRect::PointerInView(Vec2 screen, Vec2& local) const {
    RectTransform* view = ViewRect();
    return view && Screen::ScreenPointToLocalPointInRectangle(view, screen, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Stops a glide that is still running before the drag itself begins.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    // From the press, so the content stays under the finger across the drag threshold.
    if (!c || !PointerInView(e.pressPosition, pointerStart_)) return;
    // Kept as a pair with pointerStart_: OnDrag works from these two each time instead of adding
    // up small steps, so errors do not build up.
    contentStart_ = c->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    Vec2 local;
    if (!dragging_ || !c || !PointerInView(e.position, local)) return;
    Vec2 target = contentStart_ + ViewToContent(local - pointerStart_);
    // OffsetFor measures from where the content is now, so it gets the move still to make, not the
    // whole travel since the press.
    Vec2 offset = OffsetFor(ContentToView(target - c->AnchoredPosition()));
    if (offset.SqrLength() > 0) {
        Vec2 fix = offset;
        if (movementType == MovementType::Elastic) {
            Vec2 view = ViewBounds().Size();
            // Takes back only part of the overshoot. Pulled 100 past the edge of a 500 view, the
            // offset is -100 and Rubber gives about -50, so the content still shows about 50 past.
            // Clamped movement keeps the full correction.
            for (int axis = 0; axis < 2; ++axis) fix[axis] -= Rubber(offset[axis], view[axis]);
        }
        target += ViewToContent(fix);
    }
    SetContentPosition(target);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // velocity_ is kept, so LateUpdate lets the content glide on from the drag's speed.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c || dragging_ || !std::isfinite(scrollSensitivity)) return;
    Vec2 steps = e.scrollDelta;
    // A view that scrolls one way takes the stronger wheel axis for it.
    if (vertical && !horizontal && std::fabs(steps.x) > std::fabs(steps.y)) steps = {0, steps.x};
    if (horizontal && !vertical && std::fabs(steps.y) > std::fabs(steps.x)) steps = {steps.y, 0};
    // Wheel up shows what is above: the content goes down. Right shows what is right.
    Vec2 move{-steps.x * scrollSensitivity, -steps.y * scrollSensitivity};
    if (!horizontal) move.x = 0;
    if (!vertical) move.y = 0;
    if (move.SqrLength() == 0) return;
    // A glide left running would add to the wheel's step.
    velocity_ = {};
    if (movementType != MovementType::Unrestricted) {
        // Never past an edge: the wheel has no spring to pull back with.
        Rect cb = ContentBounds(), vb = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            float lo = vb.Max()[axis] - cb.Max()[axis];  // most negative move allowed
            float hi = vb.Min()[axis] - cb.Min()[axis];  // most positive move allowed
            // With the view at 0..400 and the content at -150..850, moves from -450 to 150 are
            // allowed. Rounding can put `lo` just above `hi` when the sizes match, and std::clamp
            // is undefined for that.
            move[axis] = lo > hi ? 0 : std::clamp(move[axis], lo, hi);
        }
    }
    SetContentPosition(c->AnchoredPosition() + ViewToContent(move));
    UpdateScrollbars();
    ReportIfMoved();
    e.used = true;
}

void ScrollRect::OnEnable() {
    EventSystem::Get();  // drags come from it
    LinkScrollbars(true);
    // Makes the next ReportIfMoved fire even if nothing moved, so listeners get the position after
    // each enabling.
    reported_ = false;
}

void ScrollRect::OnDisable() {
    LinkScrollbars(false);
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // A scrollbar field can be pointed at another bar while running; the old bars lose their
    // listeners before the new ones get theirs.
    if (!(horizontalScrollbar == linkedH_) || !(verticalScrollbar == linkedV_)) {
        LinkScrollbars(false);
        LinkScrollbars(true);
    }
    // Unscaled, so scrolling does not depend on the game's time scale.
    float dt = Time::UnscaledDeltaTime();
    Vec2 offset = OffsetFor({});
    if (!dragging_ && dt > 0 && (offset.SqrLength() > 0 || velocity_.SqrLength() > 0)) {
        Vec2 position = c->AnchoredPosition();
        Vec2 parentOffset = ViewToContent(offset);
        for (int axis = 0; axis < 2; ++axis) {
            float& v = velocity_[axis];
            float& p = position[axis];
            if (!AxisOn(axis)) {
                v = 0;
                continue;
            }
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                // The target is the edge itself, the current position plus the correction. The
                // glide's speed feeds into the spring, so fast content runs past the edge a little
                // before it returns.
                p = SpringTo(p, p + parentOffset[axis], v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, at any frame rate:
                // with 0.1, a speed of 1000 falls to 100. Below 1 unit a second it stops.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checked on the position about to be set, so clamped content is not placed past the
            // edge even for one frame.
            Vec2 back = OffsetFor(ContentToView(position - c->AnchoredPosition()));
            position += ViewToContent(back);
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vec2 fresh = (c->AnchoredPosition() - previousPosition_) / dt;
        // Blended over several frames so one jerky frame does not decide the glide: at 60 frames a
        // second each new reading counts for about a sixth.
        velocity_ = Vec2::Lerp(velocity_, fresh, dt * 10);
    }
    // Stored outside a drag too, otherwise the first frame of the next drag would measure its
    // speed from an old position.
    previousPosition_ = c->AnchoredPosition();
    UpdateScrollbars();
    ReportIfMoved();
}

void ScrollRect::ReportIfMoved() {
    Rect cb = ContentBounds(), vb = ViewBounds();
    if (reported_ && cb == lastContent_ && vb == lastView_) return;
    // Saved before the call, so a listener that sets the position again is compared with these
    // bounds and does not repeat the same report.
    reported_ = true;
    lastContent_ = cb;
    lastView_ = vb;
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::UpdateScrollbars() {
    Rect cb = ContentBounds(), vb = ViewBounds();
    Scrollbar* bars[2] = {horizontalScrollbar.Get(), verticalScrollbar.Get()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar) continue;
        float contentSize = cb.Size()[axis];
        bar->SetSize(contentSize > 0 ? Mathf::Clamp01(vb.Size()[axis] / contentSize) : 1);
        // A notifying setter would come back through the bar's listener into SetNormalizedOn.
        bar->SetValueWithoutNotify(NormalizedOn(axis));
    }
}

void ScrollRect::LinkScrollbars(bool link) {
    if (!link) {
        // Uses the bars that were linked, not the current fields, since those may already name
        // others. A bar that is gone is skipped.
        if (Scrollbar* h = linkedH_.Get()) h->onValueChanged.RemoveListener(listenerH_);
        if (Scrollbar* v = linkedV_.Get()) v->onValueChanged.RemoveListener(listenerV_);
        linkedH_ = nullptr;
        linkedV_ = nullptr;
        return;
    }
    linkedH_ = horizontalScrollbar;
    linkedV_ = verticalScrollbar;
    if (Scrollbar* h = linkedH_.Get())
        listenerH_ =
            h->onValueChanged.AddListener([this](float v) { SetNormalizedOn(v, 0); }, this);
    if (Scrollbar* v = linkedV_.Get())
        listenerV_ =
            v->onValueChanged.AddListener([this](float value) { SetNormalizedOn(value, 1); }, this);
}

}  // namespace stage
