#pragma once
// Pinyin names: NieZi tweezers, Tie (plaster, from "chuang ke tie"), Xian thread (a stitch),
// Yao medicine. The tools that touch the cat one spot at a time, and the spots they leave.
// The hand games of the scene send "AnimPlay" (and "AnimStop") to the tool in the finger and
// "AnimPlay" to each spot it touches.
//
// NieZiCtrl: the tweezers pinch (AnimPlay, arms to ∓5°) and open (AnimStop) over `time`.
// YaoDragCtrl: the medicine tool dabs: its picture moves and turns to movePos, the
// particles play, and it goes back to startPos.
// TieItemCtrl, XianCtrl, YaoItemCtrl: a plaster (with its sound), a stitch and a dab of
// medicine fade in (FadeInSelf); a stitch also shows displayItem and hides hideItem.
#include "game/presentation/fade_in_self.h"
#include "game/presentation/two_arm_pinch.h"
#include "stage/core/transform.h"
#include "stage/render/particle_system.h"
#include "stage/tween/tween.h"

namespace wl {

class NieZiCtrl : public stage::Component {
    STAGE_COMPONENT(NieZiCtrl, stage::Component)
public:
    stage::Ref<stage::Transform> n0;
    stage::Ref<stage::Transform> n1;
    static constexpr float kPinchAngle = 5;

    float time = 0.1f;

    void AnimPlay();
    void AnimStop();

private:
    void TurnTo(float angle);

    TwoArmPinch::Turns turns_;
};

class TieItemCtrl : public FadeInSelf {
    STAGE_COMPONENT(TieItemCtrl, FadeInSelf)
public:
    void AnimPlay() override;
};

class XianCtrl : public FadeInSelf {
    STAGE_COMPONENT(XianCtrl, FadeInSelf)
public:
    stage::Ref<stage::Transform> displayItem;
    stage::Ref<stage::Transform> hideItem;

    void AnimPlay() override;
};

class YaoItemCtrl : public FadeInSelf {
    STAGE_COMPONENT(YaoItemCtrl, FadeInSelf)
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
