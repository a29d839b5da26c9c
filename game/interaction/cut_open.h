#pragma once
// Something cut open: a knot, a bandage, a seal. On the first arrival at the
// TriggerActivation among its children that trigger's box collider goes off (later drops
// miss it, and a later direct activation is ignored) and Play runs 1.5 s later: the halves
// swing apart (left to 180°, right to -180°), fade, and finishMessage goes out. Play (or
// AnimPlay) sent directly opens it at once, also only once.
//   {"type": "CutOpen", "left": "Canvas/Knot/Left", "right": "Canvas/Knot/Right",
//    "finishMessage": {"TargetGO": "Canvas/Lv2", "MessageName": "JianDaoFinish"}}
#include "game/common/once.h"
#include "game/presentation/my_message.h"
#include "stage/core/transform.h"

namespace wl {

class TriggerActivation;

class CutOpen : public stage::Component {
    STAGE_COMPONENT(CutOpen, stage::Component)
public:
    static constexpr float kPlayDelay = 1.5f;
    static constexpr float kSwingTime = 0.5f;
    static constexpr float kFadeTime = 0.5f;

    stage::Ref<TriggerActivation> triggerActivation;
    stage::Ref<stage::Transform> left;
    stage::Ref<stage::Transform> right;
    MyMessage finishMessage;

    void Play();
    void AnimPlay() { Play(); }
    bool IsCut() const { return cut_.Done(); }

protected:
    void Start() override;

private:
    void OnTrigger();
    void Opened();

    Once cut_;
    Once played_;
};

}  // namespace wl
