#pragma once
// Pulling an item out of a scrolling list. DragDirectionCheckBtn, on a list item, judges a
// drag that starts on it as horizontal or vertical once the finger has moved 5 pixels (one
// finger's: a second finger on the item is ignored while the first is down)
// (never when it has already gone past 100 before being judged), tells that direction's
// listeners and stops the list scrolling the other way until the press ends. Listeners of
// one direction only make that direction twice as likely (a 60 degree drag still counts
// for horizontal listeners).
// DragBtnCreater listens across the list: the judged drag makes a copy of its template
// (DragBtn) under that finger, which the player drops on a target or lets glide back.
//   {"type": "DragBtnCreater", "prafeb": "Canvas/List/Viewport/Content/Hat/Copy"}
#include <functional>
#include <string>

#include "stage/core/event_list.h"
#include "stage/core/transform.h"
#include "stage/input/pointer_events.h"
#include "stage/input/press_hold.h"

namespace stage {
class ScrollRect;
}

namespace wl {

class DragDirectionCheckBtn : public stage::Component, public stage::PointerDownHandler {
    STAGE_COMPONENT(DragDirectionCheckBtn, stage::Component)
public:
    // Pixels the finger must move before the drag is judged.
    static constexpr float kMinMove = 5;
    // Pixels past which a drag not yet judged is no longer judged.
    static constexpr float kMaxMove = 100;

    bool checkVertical = false;
    bool checkHorizontal = false;

    stage::ListenerId AddHorizontalListener(std::function<void()> callback);
    stage::ListenerId AddVerticalListener(std::function<void()> callback);
    // Bound to `owner`: dropped, never called, once it is destroyed.
    stage::ListenerId AddHorizontalListener(std::function<void()> callback, stage::Owner owner);
    stage::ListenerId AddVerticalListener(std::function<void()> callback, stage::Owner owner);
    void RemoveHorizontalListener(stage::ListenerId id);
    void RemoveVerticalListener(stage::ListenerId id);
    void OnPointerDown(stage::PointerEventData& e) override;

    // The press on the item, once there was one.
    const stage::PressHold& Finger() const { return finger_; }
    int HorizontalEventCount() const { return horizontalEventCount; }
    int VerticalEventCount() const { return verticalEventCount; }

protected:
    void Start() override;
    void Update() override;

private:
    void Judge(stage::Vec2 d);
    void SetScroll(bool vertical, bool on);

    stage::EventList HorizontalEvent;
    stage::EventList VerticalEvent;
    int horizontalEventCount = 0;
    int verticalEventCount = 0;
    bool mouseMoveCheck = false;
    stage::Vec3 mouseStartPos{0, 0, 0};
    stage::Ref<stage::ScrollRect> scrollRect;
    bool isPointerDown = false;
    stage::PressHold finger_;
};

class DragBtnCreater : public stage::Component {
    STAGE_COMPONENT(DragBtnCreater, stage::Component)
public:
    stage::Ref<stage::GameObject> prafeb;
    bool isVerticalListener = true;
    bool isHorizontalListener = false;

    // The judged drag: a DragBtn copy under the finger.
    void Create();
    // Authoring: a template child with the item's picture when there is none.
    void EditorInit();

protected:
    void Start() override;
};

}  // namespace wl
