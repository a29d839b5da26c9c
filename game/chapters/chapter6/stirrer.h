#pragma once
// JiaoBanQiCtrl ("jiao ban qi": stirrer): the spoon that stirs the coffee. FlyInScreen brings
// it from outScreenPos into the cup (it dips in: its picture's fill drops to 0.8) and then
// listens to its touch pad: each touch asks for one circle through the points under
// posParent (0.1 s a point). Circles queue, at most two at a time, so a finger rubbing
// during a circle adds one more, never many. Each circle done adds a tenth, moves the
// progress bar and tells the café game (wanCtrl); the tenth finishes: the cheer, and 0.5 s
// later (InvokeFinish) the spoon flies out and finishMsg goes out. The arrow hint (jianTou)
// shows while no circle runs.
//   {"type": "JiaoBanQiCtrl", "posParent": "...", "moveItem": "...", "jianTou": {...},
//    "outScreenPos": "...", "wanCtrl": "...", "myTouchPad": {...}, "finishMsg": {...}}
#include <vector>

#include "game/common/once.h"
#include "game/presentation/my_message.h"
#include "stage/core/component.h"
#include "stage/core/transform.h"
#include "stage/ui/canvas_group.h"

namespace wl {

class CafeGameCtrl;
class MyTouchPad;

class JiaoBanQiCtrl : public stage::Component {
    STAGE_COMPONENT(JiaoBanQiCtrl, stage::Component)
public:
    static constexpr int kCircles = 10;      // circles that fill the cup
    static constexpr int kMaxQueued = 2;
    static constexpr float kPointTime = 0.1f;
    static constexpr float kFlyTime = 1;

    stage::Ref<stage::Transform> posParent;
    std::vector<stage::Ref<stage::Transform>> posList;
    stage::Ref<stage::Transform> moveItem;
    stage::Ref<stage::CanvasGroup> jianTou;
    stage::Ref<stage::Transform> outScreenPos;
    stage::Ref<CafeGameCtrl> wanCtrl;
    float jiaoBanValue = 0;
    stage::Ref<MyTouchPad> myTouchPad;
    MyMessage finishMsg;
    int index = 0;
    int playTime = 0;
    bool isMoving = false;
    bool isFinish = false;

    void FlyInScreen();
    // A touch on the pad: one more circle (at most two waiting).
    void Play();
    // Deferred call by name: the spoon flies out.
    void InvokeFinish();

    int CirclesDone() const { return circles_; }

protected:
    void Start() override;

private:
    void StartCircle();
    void MoveNext();
    void CircleDone();
    void SetFill(float fill, float duration);

    Once flown_, finished_;
    int circles_ = 0;
    bool listening_ = false;
    stage::Vec3 home_{0, 0, 0};
};

}  // namespace wl
