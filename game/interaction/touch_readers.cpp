/*
 * Turns finger positions into events and poses in two stages. The pointer handlers run first and
 * just record which pointer counts; the Update methods then read that pointer's current position
 * once a frame and tell the listeners. A flag such as startMove, isStartTouch or startCheck links
 * the two stages and makes Update return early while no finger counts. EyeFollowMouse has no
 * handlers and asks the event system for the newest press instead.
 */
#include "game/interaction/touch_readers.h"

#include <cmath>
#include <string>

#include "game/interaction/pointer_input.h"
#include "game/presentation/coordinate_conversion.h"
#include "stage/core/log.h"
#include "stage/core/time.h"
#include "stage/input/event_system.h"
#include "stage/ui/canvas.h"

namespace wl {

STAGE_REGISTER(RotateBtn) {
    t.Field("Center", &RotateBtn::Center).Field("onValueChanged", &RotateBtn::onValueChanged);
    t.Method("ResetPos", &RotateBtn::ResetPos);
}
STAGE_REGISTER(TouchAreaBase) {
    t.Field("OnTouch", &TouchAreaBase::OnTouch);
}
STAGE_REGISTER(MyTouchPad) {
    t.Field("touchEvent", &MyTouchPad::touchEvent);
}
STAGE_REGISTER(EyeFollowMouse) {
    t.Field("xMin", &EyeFollowMouse::xMin)
        .Field("yMin", &EyeFollowMouse::yMin)
        .Field("xMax", &EyeFollowMouse::xMax)
        .Field("yMax", &EyeFollowMouse::yMax)
        .Field("defsultPos", &EyeFollowMouse::defsultPos);
}

namespace {
// fmod keeps the sign of its input, so a negative rest needs one more turn: -90 becomes 270.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}
}  // namespace

// ---- RotateBtn ----

float RotateBtn::ValueAt(float degrees) {
    // Below the centre, -90 wraps to 180 and gives 0; to the right, 0 wraps to 270 and gives 90.
    // Straight above comes out as -180, not +180.
    return Wrap360(degrees - 90) - 180;
}

void RotateBtn::Start() {
    if (!Center) {
        stage::Log::Warning("RotateBtn: no Center on " + GetGameObject()->Name());
        return;
    }
    // Measured once, as Update and ResetPos both place the knob by it; until then it is 0 and
    // ResetPos would put the knob on the centre.
    distance = stage::Vec3::Distance(GetTransform()->Position(), Center->Position());
}

void RotateBtn::OnPointerDown(stage::PointerEventData& e) {
    // The flag alone does not refuse a press: if the recorded finger is no longer held, a new one
    // takes over, so a missed release cannot block the knob.
    if (startMove && finger_.Held()) return;  // turned by one finger at a time
    finger_.Take(e);
    startMove = true;
}

void RotateBtn::OnPointerUp(stage::PointerEventData& e) {
    if (e.pointerId == finger_.PointerId()) startMove = false;
}

void RotateBtn::Update() {
    if (!startMove || !Center) return;
    const stage::Vec3 c = Center->Position();
    const stage::Vec3 d = PointerInput::World(finger_.Position()) - c;
    if (d.x == 0 && d.y == 0) return;  // on the centre: no direction
    const float theta = std::atan2(d.y, d.x);
    stage::Transform* t = GetTransform();
    t->SetPosition({c.x + distance * std::cos(theta), c.y + distance * std::sin(theta), 0});
    const float degrees = theta * stage::kRad2Deg;
    // Facing the centre the knob would be turned by theta + 90; it faces away instead.
    stage::Log::Info(std::string(d.y > 0 ? "y>0 :" : "y <=0 :") +
                     std::to_string(Wrap360(degrees + 90)));
    t->SetEulerAngles({0, 0, degrees - 90});
    // Wrapped because the same turn may read back as -90 or 270; with the finger to the right of
    // the centre both give 90, matching ValueAt(0).
    angle = Wrap360(t->EulerAngles().z) - 180;
    onValueChanged.Invoke(angle);
}

void RotateBtn::ResetPos() {
    if (!Center) return;
    stage::Transform* t = GetTransform();
    // This is the spot whose value is 0. The stored angle is left alone and onValueChanged is not
    // fired.
    t->SetPosition(Center->Position() + stage::Vec3{0, -distance, 0});
    t->SetEulerAngles({0, 0, 0});
}

// ---- TouchAreaBase ----

void TouchAreaBase::Start() {
    if (!OnTouch.persistent.empty()) {
        stage::Log::Warning("TouchAreaBase: listeners of OnTouch in scene data are dropped on " +
                            GetGameObject()->Name());
        OnTouch.persistent.clear();
    }
}

void TouchAreaBase::OnPointerDown(stage::PointerEventData& e) {
    if (isStartTouch && finger_.Held()) return;  // read from one finger at a time
    finger_.Take(e);
    // Starts from the press itself, so the first movement does not include the jump from where the
    // previous stroke ended.
    lastTouchPosition = {e.position.x, e.position.y, 0};
    isStartTouch = true;
}

void TouchAreaBase::OnPointerUp(stage::PointerEventData& e) {
    if (e.pointerId == finger_.PointerId()) isStartTouch = false;
}

void TouchAreaBase::Update() {
    if (!isStartTouch) return;
    const stage::Vec2 p = finger_.Position();
    const stage::Vec3 now{p.x, p.y, 0};
    if (now.x == lastTouchPosition.x && now.y == lastTouchPosition.y) return;
    OnTouch.Invoke(now - lastTouchPosition);
    lastTouchPosition = now;
}

// ---- MyTouchPad ----

void MyTouchPad::OnPointerEnter(stage::PointerEventData& e) {
    // Erasing first keeps an id in the list once and moves a pointer that enters again to the
    // back, where Update reads.
    std::erase(inside_, e.pointerId);
    inside_.push_back(e.pointerId);
    startCheck = true;
}

void MyTouchPad::OnPointerExit(stage::PointerEventData& e) {
    std::erase(inside_, e.pointerId);
    // With another pointer still inside, reading goes on with the one that entered last among
    // those left.
    startCheck = !inside_.empty();
}

void MyTouchPad::Update() {
    if (!startCheck) return;
    const float now = stage::Time::Now();
    stage::EventSystem* events = stage::EventSystem::TryGet();
    // back() needs a non-empty list; startCheck is true only while inside_ holds an id, so keep
    // the two in step.
    const stage::PointerEventData* pointer = events ? events->FindPointer(inside_.back()) : nullptr;
    if (!pointer) return;
    const stage::Vec2 p = pointer->position;
    const stage::Vec3 pos{p.x, p.y, 0};
    if (now - lastCheckTime <= kInterval) return;
    // Time and position are stored only when the event fires, so slow movement adds up: at 0.4 a
    // frame in a straight line, the third frame reaches 1.2 and passes.
    if (stage::Vec3::Distance(pos, lastTouchPos) <= kMinMove) return;
    touchEvent.Invoke();
    lastCheckTime = now;
    lastTouchPos = pos;
}

// ---- EyeFollowMouse ----

void EyeFollowMouse::Start() {
    canvas = stage::Canvas::FindCanvasAbove(GetGameObject());
    if (!canvas) stage::Log::Error("Missing Canvas");
}

void EyeFollowMouse::Update() {
    stage::RectTransform* rect = GetRectTransform();
    if (!canvas || !rect) return;
    stage::EventSystem* events = stage::EventSystem::TryGet();
    const stage::PointerEventData* press = events ? events->NewestPress() : nullptr;
    if (!press) {
        rect->SetAnchoredPosition(defsultPos);
        return;
    }
    const stage::Vec2 p = press->position;
    auto finger = CoordinateConversion::Screen2UI({p.x, p.y, 0}, canvas.Get());
    if (!finger) return;
    // Brought into the canvas's space so that it can be subtracted from the finger's position
    // there.
    const stage::Vec3 pupil =
        canvas->GetTransform()->InverseTransformPoint(GetTransform()->Position());
    const stage::Vec2 v = *finger - pupil.xy();
    // Besides holding the pupil still, this keeps a zero length out of the division below.
    if (v.Length() < kDeadZone) return;
    const stage::Vec2 n = v * (1.0f / v.Length());
    // Only the direction counts, not how far the finger is. An offset of (30, 40) has length 50
    // and direction (0.6, 0.8), so limits of 10 and 5 give (6, 4).
    rect->SetAnchoredPosition({n.x * xMax, n.y * yMax});
}

}  // namespace wl
