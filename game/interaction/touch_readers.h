#pragma once
// Readers of the finger. Each follows one finger (its press's pointer): a second finger
// neither moves nor ends what the first one does.
//
// RotateBtn: a knob turned around `Center` while pressed; it stays at its start distance
// from the centre, faces away from it and reports its angle: 0 straight below the centre,
// 90 to the right, -90 to the left, +-180 above.
//   {"type": "RotateBtn", "Center": "Canvas/Dial", "onValueChanged": [...]}
// TouchAreaBase: while pressed, OnTouch gets each movement of the finger in pixels.
// Listeners are added in code; authored ones are dropped (and logged) at start.
// MyTouchPad: touchEvent at most every 0.1 s while a pointer moves over the area (the one
// that came in last).
// EyeFollowMouse: a pupil that looks towards the finger whose press is the newest, within xMax by yMax UI units of its
// rest position, and back at rest when the finger is lifted.
#include <vector>

#include "game/interaction/value_events.h"
#include "stage/core/event_list.h"
#include "stage/core/transform.h"
#include "stage/input/pointer_events.h"
#include "stage/input/press_hold.h"

namespace stage {
class Canvas;
}

namespace wl {

class RotateBtn : public stage::Component,
                  public stage::PointerDownHandler,
                  public stage::PointerUpHandler {
    STAGE_COMPONENT(RotateBtn, stage::Component)
public:
    stage::Ref<stage::Transform> Center;
    FloatEvent onValueChanged;

    void ResetPos();
    void OnPointerDown(stage::PointerEventData& e) override;
    void OnPointerUp(stage::PointerEventData& e) override;

    float Angle() const { return angle; }
    // A finger is turning the knob.
    bool Turning() const { return startMove; }
    // The reported value of a knob at `degrees` counterclockwise from +x around the centre.
    static float ValueAt(float degrees);

protected:
    void Start() override;
    void Update() override;

private:
    bool startMove = false;
    float distance = 0;
    float angle = 0;
    stage::PressHold finger_;
};

class TouchAreaBase : public stage::Component,
                      public stage::PointerDownHandler,
                      public stage::PointerUpHandler {
    STAGE_COMPONENT(TouchAreaBase, stage::Component)
public:
    MyTouchEvent OnTouch;

    void OnPointerDown(stage::PointerEventData& e) override;
    void OnPointerUp(stage::PointerEventData& e) override;

protected:
    void Start() override;
    void Update() override;

private:
    bool isStartTouch = false;
    stage::PressHold finger_;
    stage::Vec3 lastTouchPosition{0, 0, 0};
};

class MyTouchPad : public stage::Component,
                   public stage::PointerEnterHandler,
                   public stage::PointerExitHandler {
    STAGE_COMPONENT(MyTouchPad, stage::Component)
public:
    static constexpr float kInterval = 0.1f;
    static constexpr float kMinMove = 1;

    stage::EventList touchEvent;

    void OnPointerEnter(stage::PointerEventData& e) override;
    void OnPointerExit(stage::PointerEventData& e) override;

protected:
    void Update() override;

private:
    bool startCheck = false;
    std::vector<int> inside_;  // pointers over the pad, the last one read
    float lastCheckTime = 0;
    stage::Vec3 lastTouchPos{0, 0, 0};
};

class EyeFollowMouse : public stage::Component {
    STAGE_COMPONENT(EyeFollowMouse, stage::Component)
public:
    // UI units from the pupil within which it does not move.
    static constexpr float kDeadZone = 30;

    // Not read.
    float xMin = 0, yMin = 0;
    float xMax = 0, yMax = 0;
    stage::Vec2 defsultPos{0, 0};

protected:
    void Start() override;
    void Update() override;

private:
    stage::Ref<stage::Canvas> canvas;
};

}  // namespace wl
