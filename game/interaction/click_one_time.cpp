/*
 * Makes an object a tap target for one step of an interaction. SetEnable(true) attaches OnClick to
 * pointer-down or to a button click, and SetEnable(false) detaches it; a single listener handle is
 * kept, so the two calls belong in pairs. A tap can finish the step and sends clickEvent, while
 * Update fades the target around the manager's playback and plays the guide after a quiet spell.
 */
#include "game/interaction/click_one_time.h"

#include "game/common/pointer_relays.h"
#include "game/interaction/step_checks.h"
#include "game/interaction/ui_interactive_manager.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/time.h"
#include "stage/tween/tween_manager.h"
#include "stage/ui/button.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/image.h"

namespace wl {

STAGE_REGISTER(ClickOneTime) {
    t.Field("IsPointerDown", &ClickOneTime::IsPointerDown)
        .Field("oneTimeFinish", &ClickOneTime::oneTimeFinish)
        .Field("clickEvent", &ClickOneTime::clickEvent)
        .Field("isActivationManager", &ClickOneTime::isActivationManager)
        .Field("manager", &ClickOneTime::manager)
        .Field("guideInfo", &ClickOneTime::guideInfo);
    t.Method("OnClick", &ClickOneTime::OnClick);
    t.Validate(&StepChecks::Click);
}

namespace {
void CompleteTweensOf(stage::GameObject* go) {
    stage::TweenManager::Get().KillTarget(go->GetTransform(), true);
}
}  // namespace

void ClickOneTime::Init() {
    stage::GameObject* target = This();
    if (!target) return;
    // An object that already has an Image keeps it, look included.
    if (!target->GetComponent<stage::Image>())
        target->AddComponent<stage::Image>()->SetAlpha(0);  // hit, never drawn
}

void ClickOneTime::SetEnable(bool value) {
    UIInteractiveItem::SetEnable(value);
    stage::GameObject* target = This();
    if (!target) return;
    if (auto* group = target->GetComponent<stage::CanvasGroup>()) group->blocksRaycasts = value;
    if (value) {
        // The quiet time counts from enabling, so the hint does not play straight away.
        lastClickTime = stage::Time::Now();
        auto tap = [this] { OnClick(); };
        // Remembers which source got the listener, so removal finds the right one even if
        // IsPointerDown is changed in between.
        onPointerDown_ = IsPointerDown;
        if (IsPointerDown)
            listener_ = target->GetOrAddComponent<PointerDown>()->trigger.AddListener(tap, this);
        else
            listener_ = target->GetOrAddComponent<stage::Button>()->onClick.AddListener(tap, this);
        return;
    }
    if (listener_) {
        if (onPointerDown_) {
            if (auto* relay = target->GetComponent<PointerDown>())
                relay->trigger.RemoveListener(listener_);
        } else if (auto* button = target->GetComponent<stage::Button>()) {
            button->onClick.RemoveListener(listener_);
        }
        // Zero stands for no listener, so disabling twice removes nothing the second time.
        listener_ = 0;
    }
    isClicked = false;
    if (isActivationManager) {
        CompleteTweensOf(target);
        // Update may have faded the target out while the manager was playing; this brings it back.
        MyUGUI::Fade(target, 1.0f, 0.2f);
    }
}

void ClickOneTime::OnClick() {
    if (IsPointerDown) {
        // On pointer-down the finger is still on the screen, so it is remembered and Update can
        // follow it until it lifts.
        isClicked = true;
        finger_.TakeNewest();
    }
    // The step advances before the message, so receivers of clickEvent run after NextStep.
    if (oneTimeFinish) NextStep();
    clickEvent.SendMessage();
    lastClickTime = stage::Time::Now();
}

void ClickOneTime::Update() {
    stage::GameObject* target = This();
    if (!target) return;
    if (isActivationManager) {
        CompleteTweensOf(target);
        const bool hide = manager && manager->isPlaying();
        MyUGUI::Fade(target, hide ? 0.0f : 1.0f, 0.2f);
    }
    if (!guideInfo.isNull() && stage::Time::Now() >= lastClickTime + kHintInterval) {
        // Restarting the timer makes the hint repeat once per interval instead of on each frame.
        lastClickTime = stage::Time::Now();
        guideInfo.Play();
    }
    if (isClicked) {
        // A held finger keeps pushing the timer forward, so the hint waits a full interval after
        // the release.
        lastClickTime = stage::Time::Now();
        if (!finger_.Held()) isClicked = false;
    }
}

}  // namespace wl
