#pragma once
// The torn curtain of chapter 6 and the needle that mends it.
//
// ZhenXianDragCtrl ("zhen xian": needle and thread): the sewing needle. AnimPlay shows it,
// plays the stitch sound four times (0, 0.2, 0.4, 0.6 s) and sends it along its path
// (movePath, from its first point); at the path's end (its finMsg calls AnimEnd) the needle
// fades and finishMsg goes out. It sews once.
//   {"type": "ZhenXianDragCtrl", "movePath": {"object": "Canvas/Room/Curtain/Needle",
//    "component": "UIMovePath"}, "finishMsg": {...ShowHao...}}
//
// Lv6ChuangLianCtrl ("chuang lian": curtain): ShowHao fades the mended curtain (hao) in over
// the torn one (huai), with the success particle, and 1 s later shows the brush tools
// (shuaZiView) and starts their steps. ShowFinishBtn (the brushing's end) bursts at
// `trigger` and shows the finish button; a press on it (FinishBtnClick) lets the pointer
// through the curtain, puts the brush away and 1 s later reports ChuangLianGameOver to the
// manager, which starts the tidy-up. Each acts once.
#include "game/common/once.h"
#include "game/presentation/my_message.h"
#include "stage/core/component.h"
#include "stage/core/transform.h"

namespace wl {

class UIMovePath;
class ViewItemDisplay;

class ZhenXianDragCtrl : public stage::Component {
    STAGE_COMPONENT(ZhenXianDragCtrl, stage::Component)
public:
    static constexpr int kStitches = 4;
    static constexpr float kStitchGap = 0.2f;

    stage::Ref<UIMovePath> movePath;
    MyMessage finishMsg;

    void AnimPlay();
    void AnimEnd();
    bool Sewn() const { return ended_.Done(); }

private:
    Once played_, ended_;
};

class Lv6ChuangLianCtrl : public stage::Component {
    STAGE_COMPONENT(Lv6ChuangLianCtrl, stage::Component)
public:
    static constexpr float kFade = 0.5f;
    static constexpr float kBrushDelay = 1;
    static constexpr float kTidyDelay = 1;

    stage::Ref<stage::Transform> huai;
    stage::Ref<stage::Transform> hao;
    stage::Ref<ViewItemDisplay> shuaZiView;
    stage::Ref<stage::GameObject> finishBtn;
    stage::Ref<stage::Transform> trigger;

    void ShowHao();
    void ShowFinishBtn();
    void FinishBtnClick();
    // Deferred calls by name.
    void ShowShuaZi();
    void ReportOver();

protected:
    void Start() override;

private:
    Once mended_, clicked_;
};

}  // namespace wl
