#pragma once
// The tools that touch the cat one spot at a time, and the spots they leave. The hand
// games of the scene send "AnimPlay" (and "AnimStop") to the tool in the finger and
// "AnimPlay" to each spot it touches.
//
// NieZiCtrl: the tweezers pinch (AnimPlay) and open (AnimStop) over `time`.
// YaoDragCtrl: the medicine tool dabs: its picture moves and turns to movePos, the
// particles play, and it goes back to startPos.
// TieItemCtrl, XianCtrl, YaoItemCtrl: a plaster, a stitch and a dab of medicine fade in
// (a stitch may also show displayItem and hide hideItem).
#include "stage/core/transform.h"
#include "stage/render/particle_system.h"
#include "stage/tween/tween.h"

namespace wl {

class NieZiCtrl : public stage::Component {
    STAGE_COMPONENT(NieZiCtrl, stage::Component)
public:
    stage::Ref<stage::Transform> n0;
    stage::Ref<stage::Transform> n1;
    stage::Tween tweener1;
    stage::Tween tweener2;
    float time = 0.1f;

    void AnimPlay();
    void AnimStop();

private:
    void TurnTo(float angle);
};

class TieItemCtrl : public stage::Component {
    STAGE_COMPONENT(TieItemCtrl, stage::Component)
public:
    void AnimPlay();
};

class XianCtrl : public stage::Component {
    STAGE_COMPONENT(XianCtrl, stage::Component)
public:
    stage::Ref<stage::Transform> displayItem;
    stage::Ref<stage::Transform> hideItem;

    void AnimPlay();
};

class YaoItemCtrl : public stage::Component {
    STAGE_COMPONENT(YaoItemCtrl, stage::Component)
public:
    void AnimPlay();
};

class YaoDragCtrl : public stage::Component {
    STAGE_COMPONENT(YaoDragCtrl, stage::Component)
public:
    stage::Ref<stage::Transform> image;
    stage::Ref<stage::Transform> startPos;
    stage::Ref<stage::Transform> movePos;
    stage::Ref<stage::ParticleSystem> particle;

    void AnimPlay();

private:
    void Dabbed();
    void MoveBack();
    void Back();
};

}  // namespace wl
