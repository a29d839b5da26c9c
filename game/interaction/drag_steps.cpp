/*
 * Two steps that follow a finger without deciding the sequence themselves until something else
 * ends. DragBtnSwitch picks its kind of touch in Init, hooks OnTouch in SetEnable, and lets Update
 * show or hide the target by asking whether the manager is playing. DragOneTime leaves the
 * dragging to a UIDragFSM and only watches the distance in Update, then takes the target over for
 * a last glide. In both, SetEnable decides whether the target responds to the finger.
 */
#include "game/interaction/drag_steps.h"

#include <string>

#include "game/common/pointer_relays.h"
#include "game/interaction/drag_direction_check_btn.h"
#include "game/interaction/ui_drag.h"
#include "game/interaction/ui_interactive_manager.h"
#include "game/presentation/coordinate_conversion.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/log.h"
#include "stage/core/time.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/image.h"
#include "stage/ui/scroll_rect.h"

namespace wl {

STAGE_REGISTER(DragBtnSwitch) {
    t.Field("manager", &DragBtnSwitch::manager).Field("guideInfo", &DragBtnSwitch::guideInfo);
    t.Method("OnTouch", &DragBtnSwitch::OnTouch);
}
STAGE_REGISTER(DragOneTime) {
    t.Field("targetPosGO", &DragOneTime::targetPosGO);
}

namespace {
void CompleteTweensOf(stage::GameObject* go) {
    // The flag asks for running tweens to be completed, so the target is left at their end values
    // and not halfway.
    stage::TweenManager::Get().KillTarget(go->GetTransform(), true);
}
}  // namespace

// ---- DragBtnSwitch ----

void DragBtnSwitch::Init() {
    stage::GameObject* target = This();
    if (!target) return;
    if (!target->GetComponent<stage::Image>())
        target->AddComponent<stage::Image>()->SetAlpha(0);  // hit, never drawn
    auto* scroll = target->GetComponentInParent<stage::ScrollRect>(true);
    isPointCheck = !scroll;
    // The pull has to cross the list: one that scrolls vertically, even if it scrolls both ways,
    // is left by a horizontal pull, any other list by a vertical one. Outside a list a plain press
    // is enough.
    isHorizontalCheck = scroll && scroll->vertical;
    isVerticalCheck = scroll && !scroll->vertical;
}

void DragBtnSwitch::SetEnable(bool value) {
    UIInteractiveItem::SetEnable(value);
    stage::GameObject* target = This();
    if (!target) return;
    if (auto* group = target->GetComponent<stage::CanvasGroup>()) group->blocksRaycasts = value;
    if (value) {
        lastClickTime = stage::Time::Now();
        // Enabling twice must not add a second listener: one touch would call OnTouch twice, and
        // listener_ could remember only the later id.
        if (hook_ != Hook::None) return;
        auto touch = [this] { OnTouch(); };
        if (isHorizontalCheck) {
            listener_ = target->GetOrAddComponent<DragDirectionCheckBtn>()->AddHorizontalListener(
                touch, this);
            hook_ = Hook::Horizontal;
        } else if (isVerticalCheck) {
            listener_ = target->GetOrAddComponent<DragDirectionCheckBtn>()->AddVerticalListener(
                touch, this);
            hook_ = Hook::Vertical;
        } else {
            listener_ = target->GetOrAddComponent<PointerDown>()->trigger.AddListener(touch, this);
            hook_ = Hook::PointerDown;
        }
        return;
    }
    Unhook();
    isClicked = false;
    CompleteTweensOf(target);
    MyUGUI::Fade(target, 1.0f, 0.2f);
}

// hook_ records where listener_ was added, and removal goes the same way. For the two drag hooks
// this also lowers the count by which DragDirectionCheckBtn weighs directions.
void DragBtnSwitch::Unhook() {
    stage::GameObject* target = This();
    if (!target) return;
    auto* check = target->GetComponent<DragDirectionCheckBtn>();
    switch (hook_) {
        case Hook::Horizontal:
            if (check) check->RemoveHorizontalListener(listener_);
            break;
        case Hook::Vertical:
            if (check) check->RemoveVerticalListener(listener_);
            break;
        case Hook::PointerDown:
            if (auto* relay = target->GetComponent<PointerDown>())
                relay->trigger.RemoveListener(listener_);
            break;
        case Hook::None:
            break;
    }
    hook_ = Hook::None;
    listener_ = 0;
}

void DragBtnSwitch::OnTouch() {
    // A second finger does not start the game over while the first one holds it.
    if (isClicked && finger_.Held()) return;
    // The hooks pass no event along, so the newest press still down is taken as the one that
    // touched the target.
    finger_.TakeNewest();
    isClicked = true;
    if (manager)
        manager->Play();
    else
        stage::Log::Warning("DragBtnSwitch: no manager on " + GetGameObject()->Name());
    lastClickTime = stage::Time::Now();
}

void DragBtnSwitch::Update() {
    stage::GameObject* target = This();
    if (!target) return;
    const float now = stage::Time::Now();
    if (manager) {
        CompleteTweensOf(target);
        // A fade still running from the last disable would undo the alpha set here.
        auto* group = target->GetOrAddComponent<stage::CanvasGroup>();
        stage::TweenManager::Get().KillTarget(group, false);
        // Set anew in each frame from the manager's state, so the target reappears without any
        // message when the sequence ends.
        group->alpha = manager->isPlaying() ? 0.0f : 1.0f;
        // With the last touch at 12 s the hint plays at 17 s and again at 22 s. While the finger
        // is held, the block below keeps moving lastClickTime, so the 5 s count from the lift.
        if (!guideInfo.isNull() && now >= lastClickTime + kHintInterval) {
            lastClickTime = now;
            guideInfo.Play();
        }
    }
    if (isClicked) {
        lastClickTime = now;
        if (!finger_.Held()) isClicked = false;
    }
}

// ---- DragOneTime ----

void DragOneTime::Init() {
    stage::GameObject* target = This();
    if (!target) return;
    dragFSM = target->GetComponent<UIDragFSM>();
    // A UIDragFSM already on the target keeps its own settings; only one added here is told to
    // return to its start when dropped.
    if (!dragFSM) {
        auto* drag = target->AddComponent<UIDragFSM>();
        drag->ResetPosWhenDragEnd = true;
        drag->UseStartPos = true;
        dragFSM = drag;
    }
    if (!targetPosGO) {
        stage::Log::Warning("trigger is null");
        return;
    }
    // A distance worked out by an earlier Init is kept.
    if (targetDistance <= 0) {
        // The target's width, in the world units the distance is measured in.
        stage::RectTransform* rect = targetPosGO->GetRectTransform();
        targetDistance = rect ? rect->Size().x * CoordinateConversion::UIDistance2World : 0;
    }
}

void DragOneTime::SetEnable(bool value) {
    UIInteractiveItem::SetEnable(value);
    stage::GameObject* target = This();
    if (!target) return;
    target->GetOrAddComponent<UIDragFSM>()->SetEnabled(value);
    if (!value) return;
    // Stops a grow or glide left from an earlier enable, without completing it, before the target
    // grows from nothing again.
    tweener.Kill(false);
    stage::Transform* t = target->GetTransform();
    t->SetLocalScale({0, 0, 0});
    tweener = stage::Tweens::Scale(t, 1.0f, kGrowTime);
}

void DragOneTime::Update() {
    if (!canUsed || !dragFSM || !dragFSM->isDraging || !targetPosGO) return;
    stage::GameObject* target = This();
    if (!target) return;
    const stage::Vec3 goal = targetPosGO->GetTransform()->Position();
    const float d = stage::Vec3::Distance(target->GetTransform()->Position(), goal);
    stage::Log::Info(std::to_string(d));
    // The comparison is strict, so a targetDistance of 0, from a goal without a rect, is never
    // met.
    if (d >= targetDistance) return;
    canUsed = false;
    stage::Log::Info("InArea");
    // The drag goes off before the glide starts, or finger and tween could both move the target.
    dragFSM->SetEnabled(false);
    tweener = stage::Tweens::Move(target->GetTransform(), goal, kGlideTime)
                  .OnComplete(EndOfThisPlay(), this);
}

}  // namespace wl
