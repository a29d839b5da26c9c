#pragma once
// The eyebrow close-up: the scissors (HandCtrl, two halves) are dragged over the stray
// hairs (MeiMaoItem, one-time drop targets); each hair snipped falls away. The panel's
// watcher calls Finish when every hair is gone: the panel closes and sends finMsg.
//   {"type": "XiuMeiGameCtrl", "itemDrag2Trigger": "Canvas/BrowPanel/Watcher",
//    "finMsg": {"TargetGO": "Canvas/Stage/People", "MessageName": "XiuMeiFinish"}}
#include "game/presentation/my_message.h"
#include "stage/core/transform.h"
#include "stage/tween/tween.h"

namespace wl {

class ItemDrag2Trigger;

class XiuMeiGameCtrl : public stage::Component {
    STAGE_COMPONENT(XiuMeiGameCtrl, stage::Component)
public:
    // The panel's drag watcher; scene data drives it.
    stage::Ref<ItemDrag2Trigger> itemDrag2Trigger;
    MyMessage finMsg;

    void Play();
    // Closes the panel and sends finMsg, once.
    void Finish();
    int FinishCount() const { return finishCount_; }

private:
    int finishCount_ = 0;
};

// One stray eyebrow hair: snipped, it wobbles, fades and is removed.
class MeiMaoItem : public stage::Component {
    STAGE_COMPONENT(MeiMaoItem, stage::Component)
public:
    void AnimPlay();
    void Remove();

private:
    bool played_ = false;
};

// A two-part pinching tool (scissors): AnimPlay snips, AnimStop opens it back.
class HandCtrl : public stage::Component {
    STAGE_COMPONENT(HandCtrl, stage::Component)
public:
    stage::Ref<stage::Transform> n0;
    stage::Ref<stage::Transform> n1;
    stage::Tween tweener1;
    stage::Tween tweener2;
    float time = 0.1f;

    void AnimPlay();
    void AnimStop();

private:
    void Kill();
};

}  // namespace wl
