#pragma once
// The step that waits for a tap on its target: a button click, or a press with
// `IsPointerDown`. A tap advances (unless `oneTimeFinish` is off) and then sends
// `clickEvent`. Without a tap for 5 s the step plays `guideInfo`, again every 5 s; holding
// the finger down keeps the hint away. With `isActivationManager` the target is hidden
// while `manager`'s sequence plays and shown otherwise.
#include "game/interaction/guide_info.h"
#include "game/interaction/ui_interactive_item.h"
#include "game/presentation/my_message.h"
#include "stage/core/event_list.h"
#include "stage/input/press_hold.h"

namespace wl {

class UIInteractiveManager;

class ClickOneTime : public UIInteractiveItem {
    STAGE_COMPONENT(ClickOneTime, UIInteractiveItem)
public:
    // Seconds without a tap before the hint shows (and between repeats).
    static constexpr float kHintInterval = 5;

    bool IsPointerDown = false;
    bool oneTimeFinish = true;
    MyMessage clickEvent;
    bool isActivationManager = false;
    stage::Ref<UIInteractiveManager> manager;
    GuideInfo guideInfo;

    void Init() override;
    void SetEnable(bool value) override;
    // The tap handler (hooked while the step is enabled).
    void OnClick();

protected:
    void Update() override;

private:
    bool isClicked = false;
    float lastClickTime = 1;
    stage::ListenerId listener_ = 0;
    bool onPointerDown_ = false;  // where `listener_` was added
    stage::PressHold finger_;     // the press of a tap with `IsPointerDown`
};

}  // namespace wl
