/*
 * Small sequence steps that differ mainly in when they advance. Those that override Play enable
 * themselves, do their one act and call NextStep at once or after a timer. Those that override
 * SetEnable start work when enabled, and the two with tweens end the tween if they are disabled
 * early. CallExternalMethod and UIInteractiveTriggerItem do not advance by themselves. The
 * registrations also tie several steps to their StepChecks function.
 */
#include "game/interaction/simple_steps.h"

#include "game/common/destroy_by_time.h"
#include "game/common/my_play_sound.h"
#include "game/common/object_tools.h"
#include "game/interaction/step_checks.h"
#include "game/interaction/ui_interactive_manager.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/log.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/canvas_group.h"

namespace wl {

STAGE_REGISTER(DelayOneTime) {
    t.Field("delayTime", &DelayOneTime::delayTime);
}
STAGE_REGISTER(CallExternalMethod) {
    t.Field("messageInfo", &CallExternalMethod::messageInfo);
    t.Method("GoOn", &CallExternalMethod::GoOn);
    t.Validate(&StepChecks::External);
}
STAGE_REGISTER(SendMessageOneTime) {
    t.Field("myMessage", &SendMessageOneTime::myMessage);
    t.Validate(&StepChecks::SendOnce);
}
STAGE_REGISTER(SendEventOneTime) {
    t.Field("triggerGO", &SendEventOneTime::triggerGO)
        .Field("eventName", &SendEventOneTime::eventName);
    t.Validate(&StepChecks::SendEvent);
}
STAGE_REGISTER(ItemRelay) {
    t.Field("endItem", &ItemRelay::endItem).Field("startItem", &ItemRelay::startItem);
    t.Validate(&StepChecks::Relay);
}
STAGE_REGISTER(UIItemSound) {
    t.Field("soundName", &UIItemSound::soundName);
}
STAGE_REGISTER(UIItemScale) {
    t.Field("ScaleOld", &UIItemScale::ScaleOld)
        .Field("ScaleNew", &UIItemScale::ScaleNew)
        .Field("Time", &UIItemScale::Time)
        .Field("ease", &UIItemScale::ease)
        .Field("ImmediateFinish", &UIItemScale::ImmediateFinish);
}
STAGE_REGISTER(UIItemFade) {
    t.Field("time", &UIItemFade::time);
}
STAGE_REGISTER(UIPosReset) {}
STAGE_REGISTER(ParticleDisplay) {
    t.Field("effectTemplate", &ParticleDisplay::effectTemplate);
}
STAGE_REGISTER(UIInteractiveTriggerItem) {
    t.Field("triggerGO", &UIInteractiveTriggerItem::triggerGO)
        .Field("triggerEventName", &UIInteractiveTriggerItem::triggerEventName);
    t.Method("SendEvent", &UIInteractiveTriggerItem::SendEvent);
    t.Validate(&StepChecks::TriggerItem);
}

void DelayOneTime::Play() {
    SetEnable(true);
    // The step stays enabled while the timer runs, and NextStep is called by name when it is due.
    Invoke("NextStep", delayTime);
}

void CallExternalMethod::SetEnable(bool value) {
    // The base class goes first, so the step is already enabled if a receiver answers the message
    // at once by calling GoOn().
    UIInteractiveItem::SetEnable(value);
    if (value) messageInfo.SendMessage();
}

void CallExternalMethod::GoOn() {
    NextStep();
}

void SendMessageOneTime::Play() {
    SetEnable(true);
    myMessage.SendMessage();
    NextStep();
}

void SendEventOneTime::Play() {
    SetEnable(true);
    if (!triggerGO) stage::Log::Warning("triggerGO is null");
    // Advances with or without triggerGO, so an empty reference does not hold up the sequence.
    NextStep();
}

namespace {
// Null for a null object as well as for one without a manager. The callers test the reference
// first, so for them null means the missing component.
UIInteractiveManager* ManagerOf(stage::GameObject* go) {
    return go ? go->GetComponent<UIInteractiveManager>() : nullptr;
}
}  // namespace

void ItemRelay::SetEnable(bool value) {
    UIInteractiveItem::SetEnable(value);
    // Only enabling relays; being disabled must not finish and start the two sequences again.
    if (!value) return;
    // The ending sequence is finished before the starting one plays. Either reference may be empty
    // and is then passed over quietly, while an object without a manager is logged.
    if (endItem) {
        if (UIInteractiveManager* m = ManagerOf(endItem.Get()))
            m->Finish();
        else
            stage::Log::Warning("endItem don't have UIInteractiveManager");
    }
    if (startItem) {
        if (UIInteractiveManager* m = ManagerOf(startItem.Get()))
            m->Play();
        else
            stage::Log::Warning("startItem don't have UIInteractiveManager");
    }
    stage::Log::Info("ItemRelay finish");
    NextStep();
}

void UIItemSound::Play() {
    SetEnable(true);
    MyPlaySound::Play(soundName);
    NextStep();
}

void UIItemScale::Play() {
    SetEnable(true);
    NextStep();
}

void UIItemFade::SetEnable(bool value) {
    UIInteractiveItem::SetEnable(value);
    if (value) {
        if (stage::GameObject* target = This())
            tweener = MyUGUI::Fade(target, 0.0f, 0.2f).OnComplete(EndOfThisPlay(), this);
    } else if (tweener) {
        // The handle is cleared before the kill: completing the fade may run its end callback, and
        // if that leads back here there is no tween left to kill a second time.
        stage::Tween fade = tweener;
        tweener = {};
        fade.Kill(true);
    }
}

void UIPosReset::SetEnable(bool value) {
    UIInteractiveItem::SetEnable(value);
    if (value) {
        if (stage::GameObject* target = This())
            tweener = stage::Tweens::LocalMove(target->GetTransform(), {0, 0, 0}, 0.2f)
                          .OnComplete(EndOfThisPlay(), this);
    } else if (tweener) {
        // Stops the move where it stands, unlike UIItemFade, which carries its fade to the end.
        tweener.Kill(false);
    }
}

void ParticleDisplay::SetEnable(bool value) {
    UIInteractiveItem::SetEnable(value);
    if (!value) return;
    stage::GameObject* target = This();
    if (!target) return;
    // A missing template only means no effect; the step still advances.
    if (stage::GameObject* original = effectTemplate.Get()) {
        if (stage::GameObject* effect = ObjectTools::CreateEntity(original, target->Parent())) {
            // The copy is the target's sibling and not its child, so it does not move or vanish
            // with it; its place therefore has to be copied.
            effect->GetTransform()->SetPosition(target->GetTransform()->Position());
            // The copy removes itself when its time is up, so the step can advance without waiting
            // for it.
            effect->GetOrAddComponent<DestroyByTime>()->time = 10;
        }
    }
    NextStep();
}

void UIInteractiveTriggerItem::SendEvent() {
    // Sending leaves the sequence where it is; this step does not advance here.
    if (triggerGO) triggerGO->SendMessage(triggerEventName, {}, true);
}

}  // namespace wl
