#pragma once
// The scissors and what they cut.
//
// CutOpen: something cut open. On the first arrival at the TriggerActivation among its
// children that trigger's box collider goes off (later drops miss it, and a later direct
// activation is ignored) and Play runs 1.5 s later: the halves swing apart, fade, and
// finishMessage goes out.
//   {"type": "CutOpen", "left": "Canvas/Knot/Left", "right": "Canvas/Knot/Right",
//    "finishMessage": {"TargetGO": "Canvas/Lv2", "MessageName": "JianDaoFinish"}}
// JianDaoCtrl.AnimPlay snips three times in 1.5 s, dropping a copy of pieceTemplate at
// `export` each time.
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
    bool IsCut() const { return cut_; }

protected:
    void Start() override;

private:
    void OnTrigger();
    void Opened();

    bool cut_ = false;
    bool played_ = false;
};

class JianDaoCtrl : public stage::Component {
    STAGE_COMPONENT(JianDaoCtrl, stage::Component)
public:
    stage::Ref<stage::Transform> item1;
    stage::Ref<stage::Transform> item2;
    stage::Ref<stage::GameObject> pieceTemplate;
    stage::Ref<stage::Transform> export_;

    void AnimPlay();
    void Anim1();
    void AnimEnd();
};

}  // namespace wl
