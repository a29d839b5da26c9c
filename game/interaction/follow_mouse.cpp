/*
 * Keeps a target under a finger until it arrives somewhere or is let go. A drag begins in
 * SetEnable (AutoStart) or in OnPointerDown; from then on Update moves the target, lets
 * CheckArrival test it and hands a lift to OnRelease. An arrival goes through ActionStart, which
 * sends actionMessage, glides the target onto its goal and leads to NextStep. Two flags steer
 * this: isDraging spans the drag, and inAction suspends following and release while an arrival is
 * handled.
 */
#include "game/interaction/follow_mouse.h"

#include "game/common/my_delay_invoke.h"
#include "game/common/my_play_sound.h"
#include "game/common/pointer_relays.h"
#include "game/common/vector_tools.h"
#include "game/interaction/guide.h"
#include "game/interaction/pointer_input.h"
#include "game/interaction/step_checks.h"
#include "game/presentation/coordinate_conversion.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/time.h"
#include "stage/render/particle_system.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/canvas.h"
#include "stage/ui/canvas_group.h"

namespace wl {

STAGE_REGISTER(FollowMouse) {
    t.Field("targetPosGO", &FollowMouse::targetPosGO)
        .Field("targetPosGOArray", &FollowMouse::targetPosGOArray)
        .Field("targetDistance", &FollowMouse::targetDistance)
        .Field("followStartType", &FollowMouse::followStartType)
        .Field("actionMessage", &FollowMouse::actionMessage)
        .Field("actionWaitTime", &FollowMouse::actionWaitTime)
        .Field("actionOneTimeDestory", &FollowMouse::actionOneTimeDestory)
        .Field("cancelMessage", &FollowMouse::cancelMessage)
        .Field("NotCancel", &FollowMouse::NotCancel)
        .Field("positionResetWhenUntouch", &FollowMouse::positionResetWhenUntouch)
        .Field("oneTriggerOneTime", &FollowMouse::oneTriggerOneTime)
        .Field("isTriggerCheck", &FollowMouse::isTriggerCheck)
        .Field("Point", &FollowMouse::Point)
        .Field("targetTriggers", &FollowMouse::targetTriggers)
        .Field("castLayerMask", &FollowMouse::castLayerMask)
        .Field("InTriggerWaitTime", &FollowMouse::InTriggerWaitTime)
        .Field("InTriggerMessage", &FollowMouse::InTriggerMessage)
        .Field("OutTriggerMessage", &FollowMouse::OutTriggerMessage)
        .Field("useTriggerValue", &FollowMouse::useTriggerValue)
        .Field("triggerDurationTime", &FollowMouse::triggerDurationTime)
        .Field("isEffectTop", &FollowMouse::isEffectTop)
        .Field("triggerEffectTemplate", &FollowMouse::triggerEffectTemplate)
        .Field("triggerExportPoint", &FollowMouse::triggerExportPoint)
        .Field("triggerEffectLife", &FollowMouse::triggerEffectLife)
        .Field("triggerEffectCreateInterval", &FollowMouse::triggerEffectCreateInterval)
        .Field("triggerSound", &FollowMouse::triggerSound)
        .Field("ShakeWhenWait", &FollowMouse::ShakeWhenWait)
        .Field("dragEffect", &FollowMouse::dragEffect)
        .Field("dragStartEvent", &FollowMouse::dragStartEvent)
        .Field("dragEndEvent", &FollowMouse::dragEndEvent)
        .Field("dragStartMsg", &FollowMouse::dragStartMsg)
        .Field("dragEndMsg", &FollowMouse::dragEndMsg)
        .Field("isShowGuide", &FollowMouse::isShowGuide)
        .Field("guideGO", &FollowMouse::guideGO)
        .Field("checkDistance", &FollowMouse::checkDistance)
        .Field("useParticleGuide", &FollowMouse::useParticleGuide);
    t.Method("Cancel", &FollowMouse::Cancel)
        .Method("TriggerCheck", static_cast<void (FollowMouse::*)()>(&FollowMouse::TriggerCheck))
        .Method("OnPointerDown", &FollowMouse::OnPointerDown)
        .Method("ShowGuide", &FollowMouse::ShowGuide)
        .Method("ActionEnd", &FollowMouse::ActionEnd)
        .Method("StopTriggerSoundInvoke", &FollowMouse::StopTriggerSoundInvoke)
        .Method("AddPoint", &FollowMouse::AddPoint)
        .Method("ChangeSortingTop", &FollowMouse::ChangeSortingTop)
        .Method("ChangeSortingReduction", &FollowMouse::ChangeSortingReduction);
    t.Validate(&StepChecks::Drag);
}
STAGE_REGISTER(DragToTrigger) {
    t.Field("Point", &DragToTrigger::Point)
        .Field("isDraging", &DragToTrigger::isDraging)
        .Field("castLayerMask", &DragToTrigger::castLayerMask);
}
STAGE_REGISTER(DragItemToTarget) {
    t.Field("DragItemGO", &DragItemToTarget::DragItemGO)
        .Field("TargetGO", &DragItemToTarget::TargetGO)
        .Field("TargetGOs", &DragItemToTarget::TargetGOs)
        .Field("particleTemplate", &DragItemToTarget::particleTemplate);
}

namespace {
float WidthOf(stage::GameObject* go) {
    stage::RectTransform* rect = go ? go->GetRectTransform() : nullptr;
    // Without a rect the result is -1, and no distance is below that. As it is still not positive,
    // a later Init tries again.
    return rect ? rect->sizeDelta.x * CoordinateConversion::UIDistance2World : -1;
}
}  // namespace

void FollowMouse::Init() {
    UIInteractiveItem::Init();
    // A distance given in scene data wins. Otherwise the single goal sets it, or the first array
    // entry, whose width then serves for the whole array.
    if (targetDistance <= 0) {
        if (targetPosGO)
            targetDistance = WidthOf(targetPosGO.Get());
        else if (!targetPosGOArray.empty() && targetPosGOArray[0])
            targetDistance = WidthOf(targetPosGOArray[0]->GetGameObject());
    }
    mCanvas = stage::Canvas::FindCanvasAbove(GetGameObject());
    if (!triggerExportPoint) triggerExportPoint = GetTransform();
    GiveTargetsColliders();
}

// Enabling readies one of two starts: AutoStart drags at once, the other waits for a press on the
// target. Disabling removes the press listener, ends a running drag and stops the target from
// catching raycasts. Both clear inAction, so an arrival from an earlier play does not block the
// next one.
void FollowMouse::SetEnable(bool value) {
    UIInteractiveItem::SetEnable(value);
    stage::GameObject* target = This();
    if (!target) {
        if (!value) DragEnd();
        pressListener_ = 0;  // went with the target
        inAction = false;
        return;
    }
    auto* group = target->GetOrAddComponent<stage::CanvasGroup>();
    if (value) {
        GiveTargetsColliders();  // targets may have been set since Init
        lastClickTime = stage::Time::Now();
        if (followStartType == FollowStartType::AutoStart) {
            finger_.TakeNewest();  // the press that led here, when it is still down
            DragStart();
            Invoke("ShowGuide", 0.1f);
        } else if (!pressListener_) {
            // The id doubles as the sign that the listener is in place, so enabling again does not
            // make one press start two drags.
            pressListener_ = target->GetOrAddComponent<PointerDown>()->trigger.AddListener(
                [this] { OnPointerDown(); }, this);
        }
        inAction = false;
        // A glide still running from the last arrival would pull the target away from the finger.
        tweener.Kill(false);
        group->blocksRaycasts = true;
        if (followStartType == FollowStartType::AutoStart) {
            FollowPointer();
            MyPlaySound::Play("doudou");
        }
        return;
    }
    if (pressListener_) {
        if (auto* relay = target->GetComponent<PointerDown>())
            relay->trigger.RemoveListener(pressListener_);
        pressListener_ = 0;
    }
    DragEnd();
    inAction = false;
    // Called by name half a second later, so the trigger sound may outlast the step for that long.
    Invoke("StopTriggerSoundInvoke", 0.5f);
    group->blocksRaycasts = false;
}

void FollowMouse::NextStep() {
    // An arrival with actionOneTimeDestory advances at once and its glide would again.
    if (AdvanceOnce()) UIInteractiveItem::NextStep();
}

void FollowMouse::Cancel() {
    cancelMessage.SendMessage();
}

void FollowMouse::DragStart() {
    dragStartEvent.Invoke();
    dragStartMsg.SendMessage();
    // Set after the event and the message, so their receivers still see isDraging false; DragEnd
    // likewise reports before clearing it.
    isDraging = true;
    if (dragEffect) {
        dragEffect->SetActive(true);
        if (auto* particles = dragEffect->GetComponent<stage::ParticleSystem>()) particles->Play();
    }
}

void FollowMouse::DragEnd() {
    // Once per drag: a release that also disables the step, or disabling a step that was
    // never dragged, reports no second end.
    if (!isDraging) return;
    dragEndEvent.Invoke();
    dragEndMsg.SendMessage();
    isDraging = false;
    if (dragEffect) dragEffect->SetActive(false);
    if (guideGO) guideGO->SetActive(false);
}

void FollowMouse::OnPointerDown() {
    // A second finger on a thing already under a finger takes nothing and starts nothing.
    if (isDraging && finger_.Held()) return;
    finger_.TakeNewest();
    DragStart();
    MyPlaySound::Play("doudou");
    if (targetPosGO) Invoke("ShowGuide", 0.1f);
}

// An own guideGO goes before the shared Guide and stays where it is, being switched off again in
// DragEnd. The shared one is placed at the trigger nearest to the target, or at targetPosGO when
// triggers are not checked.
void FollowMouse::ShowGuide() {
    if (!isShowGuide) return;
    if (guideGO) {
        guideGO->SetActive(true);
        return;
    }
    Guide* guide = Guide::Instance();
    if (!guide) return;
    if (isTriggerCheck) {
        std::vector<stage::Transform*> set;
        for (const auto& t : targetTriggers) set.push_back(t.Get());
        stage::GameObject* target = This();
        if (stage::Transform* nearest =
                target ? VectorTools::GetClosestTran(target->GetTransform(), set) : nullptr)
            guide->CreateAt(nearest->Position());
    } else if (targetPosGO) {
        guide->CreateAt(targetPosGO->GetTransform()->Position());
    }
}

// Lets a drag go on after an action. Until this or SetEnable clears inAction, Update neither moves
// the target nor notices a lift.
void FollowMouse::ActionEnd() {
    inAction = false;
}

void FollowMouse::Update() {
    stage::GameObject* target = This();
    if (!target) return;
    const float now = stage::Time::Now();
    // Following the finger renews lastClickTime, so the shake comes only after a full interval
    // without it, and then once per interval.
    if (ShakeWhenWait && now >= lastClickTime + kWaitShakeInterval) {
        lastClickTime = now;
        MyUGUI::PunchRotation(target->GetTransform());
    }
    if (!isDraging || inAction) return;
    // A drag that outlives its release (AutoStart, NotCancel) goes on under a new press.
    if (!finger_.Held() && NotCancel && followStartType == FollowStartType::AutoStart)
        if (stage::PressHold next; next.TakeNewest()) finger_ = next;
    const bool held = finger_.Held();
    // The finger's last move counts, also in the frame it was lifted in.
    if (finger_.Active()) {
        // Drops the reset that OnRelease scheduled: on a quick new grab it would otherwise switch
        // overrideSorting off in the middle of the drag.
        MyDelayInvoke::Kill({kSortingTag});
        if (auto* canvas = target->GetComponent<stage::Canvas>()) {
            canvas->overrideSorting = true;
            canvas->sortingOrder = kDragSortingOrder;
        }
        lastClickTime = now;
        FollowPointer();
        CheckArrival();
    }
    // The flags are read again because CheckArrival may have changed them. When the finger lifts
    // in the very frame the target arrives, inAction is set and the arrival counts, not the
    // release.
    if (!held && isDraging && !inAction) OnRelease();
}

// With ClickStart the drag ends here, before cancelMessage goes out, and the DragEnd inside
// SetEnable(false) then finds isDraging cleared and does nothing. With AutoStart and NotCancel
// isDraging stays set, which is what lets Update pick up a new press.
void FollowMouse::OnRelease() {
    stage::GameObject* target = This();
    if (!target) return;
    if (followStartType == FollowStartType::ClickStart) DragEnd();
    if (!NotCancel) {
        cancelMessage.SendMessage();
        SetEnable(false);
    }
    if (positionResetWhenUntouch) target->GetTransform()->SetLocalPosition({0, 0, 0});
    // The delayed call holds the target and not the step, and checks it first, since it may be
    // destroyed within the 0.2 s.
    stage::Ref<stage::GameObject> held(target);
    MyDelayInvoke::Run(0.2f, kSortingTag, [held] {
        if (!held) return;
        if (auto* canvas = held->GetComponent<stage::Canvas>()) canvas->overrideSorting = false;
    });
}

void FollowMouse::FollowPointer() {
    stage::GameObject* target = This();
    if (!target) return;
    PointerInput::MoveUnder(target->GetTransform(), finger_.Position());
}

void FollowMouse::CheckArrival() {
    stage::GameObject* target = This();
    if (!target) return;
    const stage::Vec3 at = target->GetTransform()->Position();
    // Tests only after the target has moved more than checkDistance since the last test, so a
    // finger resting on a goal does not trigger it again and again.
    if (stage::Vec3::Distance(lastPos, at) <=
        checkDistance * CoordinateConversion::UIDistance2World)
        return;
    lastPos = at;
    if (isTriggerCheck) {
        TriggerCheck();
        return;
    }
    // Depth is left out and the limit itself is outside: with a targetDistance of 1.5, a goal 1 to
    // the right and 1 above is 1.41 away and reached, one exactly 1.5 away is not.
    auto closer = [&](stage::GameObject* goal) {
        return goal && stage::Vec2::Distance(at.xy(), goal->GetTransform()->Position().xy()) <
                           targetDistance;
    };
    if (!targetPosGOArray.empty()) {
        for (const auto& t : targetPosGOArray) {
            // The field is overwritten with each candidate so that ActionStart glides to the one
            // that matched. The first match in array order wins, even if a later goal is nearer.
            targetPosGO = t ? t->GetGameObject() : nullptr;
            if (closer(targetPosGO.Get())) {
                ActionStart();
                return;
            }
        }
        return;
    }
    if (closer(targetPosGO.Get())) ActionStart();
}

void FollowMouse::ActionStart() {
    stage::GameObject* target = This();
    if (!target) return;
    // Set before the message goes out, so that a receiver calling ActionEnd or SetEnable can clear
    // it again.
    inAction = true;
    actionMessage.SendMessage();
    if (actionOneTimeDestory) {
        // The target disappears and the step advances without waiting for the glide.
        MyUGUI::FadeImmediate(target, 0.0f);
        NextStep();
    }
    if (!targetPosGO) return;
    // The glide's end belongs to this play: an action message that already moved the
    // sequence on (PlayNext) leaves nothing for it to advance.
    const unsigned play = PlayNumber();
    // The glide takes 0.5 s and actionWaitTime is added to it: with a wait of 1, NextStep comes
    // 1.5 s after the arrival. If the step has been disabled or played anew by the end of the
    // glide, NextStep is not scheduled.
    tweener =
        stage::Tweens::Move(target->GetTransform(), targetPosGO->GetTransform()->Position(), 0.5f)
            .OnComplete(
                [this, play] {
                    if (PlayNumber() == play && Enabled()) Invoke("NextStep", actionWaitTime);
                },
                this);
}

}  // namespace wl
