#pragma once
// The simple steps of a sequence: wait, sound, message, relay to another sequence, fade,
// position reset, particle, and the steps kept for scene data without behaviour. Each
// advances by NextStep() (see ui_interactive_manager.h for their scene data).
#include <string>

#include "game/interaction/ui_interactive_item.h"
#include "game/presentation/my_message.h"
#include "stage/core/resources.h"
#include "stage/tween/easing.h"
#include "stage/tween/tween.h"

namespace wl {

// Advances `delayTime` seconds after it is played. The deferred NextStep is not cancelled
// when the step is left early, so it then advances whatever step is current.
class DelayOneTime : public UIInteractiveItem {
    STAGE_COMPONENT(DelayOneTime, UIInteractiveItem)
public:
    float delayTime = 1;
    void Play() override;
};

// Sends `messageInfo` when enabled and waits: the receiver calls the sequencer's
// PlayNext(), or anything calls GoOn().
class CallExternalMethod : public UIInteractiveItem {
    STAGE_COMPONENT(CallExternalMethod, UIInteractiveItem)
public:
    MyMessage messageInfo;
    void SetEnable(bool value) override;
    void GoOn();
};

// Sends `myMessage` and advances at once.
class SendMessageOneTime : public UIInteractiveItem {
    STAGE_COMPONENT(SendMessageOneTime, UIInteractiveItem)
public:
    MyMessage myMessage;
    void Play() override;
};

// Advances at once; logs "triggerGO is null" without `triggerGO` (nothing is sent to it).
class SendEventOneTime : public UIInteractiveItem {
    STAGE_COMPONENT(SendEventOneTime, UIInteractiveItem)
public:
    stage::Ref<stage::GameObject> triggerGO;
    std::string eventName = "Play";
    void Play() override;
};

// Finishes the sequence on `endItem`, plays the one on `startItem`, advances.
class ItemRelay : public UIInteractiveItem {
    STAGE_COMPONENT(ItemRelay, UIInteractiveItem)
public:
    stage::Ref<stage::GameObject> endItem;
    stage::Ref<stage::GameObject> startItem;
    void SetEnable(bool value) override;
};

// Plays `soundName` and advances at once.
class UIItemSound : public UIInteractiveItem {
    STAGE_COMPONENT(UIItemSound, UIInteractiveItem)
public:
    std::string soundName;
    void Play() override;
};

// Advances at once; its fields are kept for scene data and not read.
class UIItemScale : public UIInteractiveItem {
    STAGE_COMPONENT(UIItemScale, UIInteractiveItem)
public:
    stage::Vec2 ScaleOld{1, 1};
    stage::Vec2 ScaleNew{1, 1};
    float Time = 0.2f;
    stage::Ease ease = stage::Ease::Linear;
    bool ImmediateFinish = false;
    void Play() override;
};

// Fades the target out over 0.2 s (`time` is not read), then advances.
class UIItemFade : public UIInteractiveItem {
    STAGE_COMPONENT(UIItemFade, UIInteractiveItem)
public:
    float time = 0.5f;
    void SetEnable(bool value) override;

private:
    stage::Tween tweener;
};

// Moves the target back to local (0, 0, 0) over 0.2 s, then advances.
class UIPosReset : public UIInteractiveItem {
    STAGE_COMPONENT(UIPosReset, UIInteractiveItem)
public:
    void SetEnable(bool value) override;

private:
    stage::Tween tweener;
};

// Creates a copy of `effectTemplate` beside the target, at its place, for 10 s; advances.
class ParticleDisplay : public UIInteractiveItem {
    STAGE_COMPONENT(ParticleDisplay, UIInteractiveItem)
public:
    stage::TemplateRef effectTemplate;
    void SetEnable(bool value) override;
};

// A step that waits; scene data's event lists call SendEvent(), which sends
// `triggerEventName` to `triggerGO` (logged when nothing there has that method).
class UIInteractiveTriggerItem : public UIInteractiveItem {
    STAGE_COMPONENT(UIInteractiveTriggerItem, UIInteractiveItem)
public:
    stage::Ref<stage::GameObject> triggerGO;
    std::string triggerEventName = "Play";
    virtual void SendEvent();
};

}  // namespace wl
