#pragma once
// Steps that hand over to something else.
//
// DragBtnSwitch: touching its target starts `manager`'s sequence (in a scrolling list:
// pulling the target across the list). The target is hidden while that sequence plays and
// shown again when it ends; the step never advances by itself. A second finger on the
// target while the first still holds the game changes nothing. Typical use: the start
// button of a hand game whose hand sequence ends when the finger is lifted.
//   {"type": "DragBtnSwitch", "InteractiveItem": "Canvas/StartBtn", "manager": "Canvas/HandGame"}
// DragOneTime: the target is dragged (UIDragFSM) until it is within `targetDistance` (world
// units; the width of targetPosGO by default) of targetPosGO, glides onto it and advances.
#include "game/interaction/guide_info.h"
#include "game/interaction/ui_interactive_item.h"
#include "stage/core/event_list.h"
#include "stage/input/press_hold.h"
#include "stage/tween/tween.h"

namespace wl {

class UIInteractiveManager;
class UIDragFSM;

class DragBtnSwitch : public UIInteractiveItem {
    STAGE_COMPONENT(DragBtnSwitch, UIInteractiveItem)
public:
    static constexpr float kHintInterval = 5;

    stage::Ref<UIInteractiveManager> manager;
    GuideInfo guideInfo;

    void Init() override;
    void SetEnable(bool value) override;
    // The touch (hooked while the step is enabled): plays `manager`, unless the finger
    // that played it last is still down.
    void OnTouch();

protected:
    void Update() override;

private:
    enum class Hook { None, PointerDown, Horizontal, Vertical };
    void Unhook();

    bool isClicked = false;
    float lastClickTime = 1;
    bool isPointCheck = false;
    bool isVerticalCheck = false;
    bool isHorizontalCheck = false;
    Hook hook_ = Hook::None;
    stage::ListenerId listener_ = 0;
    stage::PressHold finger_;
};

class DragOneTime : public UIInteractiveItem {
    STAGE_COMPONENT(DragOneTime, UIInteractiveItem)
public:
    static constexpr float kGrowTime = 0.5f;
    static constexpr float kGlideTime = 0.5f;

    stage::Ref<stage::GameObject> targetPosGO;

    void Init() override;
    void SetEnable(bool value) override;

    float TargetDistance() const { return targetDistance; }
    bool CanUsed() const { return canUsed; }

protected:
    void Update() override;

private:
    float targetDistance = 0;
    stage::Ref<UIDragFSM> dragFSM;
    stage::Tween tweener;
    bool canUsed = true;
};

}  // namespace wl
