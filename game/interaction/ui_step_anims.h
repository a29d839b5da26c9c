#pragma once
// A path mover (UIMovePath), a reminder that shakes an idle button (UILongTimeReminder) and
// a stepper that shows a row of displays one after the other (UIButtonChange).
//
//   {"type": "UIMovePath", "posArray": ["Canvas/P1", "Canvas/P2"], "timeArray": [1, 0.5],
//    "finMsg": {"TargetGO": "Canvas/Ctrl", "MessageName": "Arrived"}}
#include <vector>

#include "game/presentation/my_message.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/event_list.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace wl {

// Moves through the world positions of `posArray`, entry i taking `timeArray`[i] seconds,
// then sends `finMsg`.
class UIMovePath : public stage::Component {
    STAGE_COMPONENT(UIMovePath, stage::Component)
public:
    std::vector<stage::Ref<stage::Transform>> posArray;
    std::vector<float> timeArray;
    MyMessage finMsg;
    int index = 0;

    void Move();

private:
    void MoveStep();
};

// Punch-rotates its object after 5 s without a click or press on it, and every 5 s after.
class UILongTimeReminder : public stage::Component {
    STAGE_COMPONENT(UILongTimeReminder, stage::Component)
public:
    static constexpr float kInterval = 5;

    float lastReminderTime = 0;
    // Not read: the interval is kInterval.
    float waitTime = 5;

    void UpdateReminderTime();
    void ActionOneTime() { UpdateReminderTime(); }
    void InitInvoke();

protected:
    void Start() override;
    void Update() override;
};

// Hides display `index`, then 0.8 s later shows the next one and plays its sequence.
class UIButtonChange : public stage::Component {
    STAGE_COMPONENT(UIButtonChange, stage::Component)
public:
    std::vector<stage::Ref<ViewItemDisplay>> viewItems;
    int index = 0;

    void Play() { ShowNext(); }
    void ShowNext();
    void ShowItem();

private:
    ViewItemDisplay* At(int i) const;
};

}  // namespace wl
