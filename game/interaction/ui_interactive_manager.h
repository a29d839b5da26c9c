#pragma once
// The step sequencer from which mini-games are assembled. A UIInteractiveManager on an
// object collects the step components (UIInteractiveItem and its kinds) on that object and
// its active descendants, in hierarchy order, and enables exactly one at a time. A step
// ends by calling NextStep(), which advances the nearest sequencer above it; after the last
// step the sequencer finishes, optionally with a sound and stars, a check mark and a fade.
//
// ---- Authoring a mini-game in scene data ----
//
// A sequence is an object with a UIInteractiveManager; each step is a component, usually
// on a child of it (one step per child keeps the order plain). A step's target ("This") is
// the sequencer's object when the step sits on a direct child of it, else the step's own
// object (a step on the sequencer's object itself targets the parent). A step can also
// name its target: "InteractiveItem": "Canvas/Game/Box" (content/scenes/InteractionSample
// keeps its steps on children of a "Steps" object and names every target so).
//
//   {"name": "Game", "rect": {...}, "components": [
//      {"type": "UIInteractiveManager", "AutoPlayFirst": true, "effectWhenFinish": true,
//       "MarkWhenFinish": true, "ShowWhenFinish": false, "HideWhenStart": false,
//       "ShakeWhenEnable": false}],
//    "children": [
//      {"name": "Tap",   "components": [{"type": "ClickOneTime", "IsPointerDown": true,
//                          "guideInfo": {"guideType": "Click", "clickTran": "Canvas/Game"}}]},
//      {"name": "Wait",  "components": [{"type": "DelayOneTime", "delayTime": 1}]},
//      {"name": "Say",   "components": [{"type": "UIItemSound", "soundName": "chuxian"}]},
//      {"name": "Tell",  "components": [{"type": "SendMessageOneTime",
//                          "myMessage": {"TargetGO": "Canvas/Ctrl", "MessageName": "Begin"}}]},
//      {"name": "Ask",   "components": [{"type": "CallExternalMethod",
//                          "messageInfo": {"TargetGO": "Canvas/Ctrl", "MessageName": "Wash"}}]},
//      {"name": "Leave", "components": [{"type": "MoveOutScreen", "direction": "Right",
//                          "isOut": true}]}]}
//
// Steps (fields with their defaults):
//   ClickOneTime     tap on the target: IsPointerDown false (button click) | true (press),
//                    oneTimeFinish true, clickEvent MyMessage, isActivationManager false,
//                    manager (a sequencer), guideInfo GuideInfo (repeated every 5 s)
//   FollowMouse      drag the target (follow_mouse.h): distance mode with targetPosGO /
//                    targetPosGOArray and targetDistance; trigger mode with
//                    "isTriggerCheck": true, targetTriggers (objects with a
//                    TriggerActivation), Point, InTriggerMessage, useTriggerValue
//   DelayOneTime     delayTime 1
//   UIItemSound      soundName
//   SendMessageOneTime myMessage; CallExternalMethod messageInfo (waits for PlayNext or
//                    GoOn); SendEventOneTime triggerGO, eventName
//   ItemRelay        endItem, startItem (objects with sequencers): finish one, play another
//   UIItemFade       fades the target out; UIPosReset moves it back to local (0, 0, 0)
//   ParticleDisplay  effectTemplate (resource path or {"object": path}), 10 s of life
//   MoveOutScreen    direction Left | Right | Up | Down, isOut true (false: slide back in)
//   PathMove         duration -1 (the path's own); the target carries a PathAnimation
//   UIItemScale      no behaviour; UIInteractiveTriggerItem triggerGO, triggerEventName
// A MyMessage is {"TargetGO": path, "MessageName": "Play", "ComponentName": "", "value": path}.
// Drop targets of trigger mode are objects with {"type": "TriggerActivation", "oneTime"}
// and a collider (a listed target gets a box collider of its size when it has none).
//
// A step whose target is destroyed (before or while it plays) is logged and skipped.
//
// Chapter code calls Play(), PlayNext() (to release a step that waits for it) and Finish();
// event lists may call the same by name. `wandlight --validate` reports a step whose
// target, trigger, message receiver or message method does not exist.
#include <vector>

#include "game/interaction/ui_interactive_item.h"
#include "stage/core/event_list.h"
#include "stage/tween/tween.h"

namespace wl {

class UIInteractiveManager : public stage::Component {
    STAGE_COMPONENT(UIInteractiveManager, stage::Component)
public:
    bool AutoPlayFirst = true;
    bool HideWhenStart = false;
    bool effectWhenFinish = false;
    bool MarkWhenFinish = false;
    bool ShowWhenFinish = false;
    bool ShakeWhenEnable = false;
    // Authored only; nothing invokes it.
    stage::EventList StartEvent;
    bool isFinish = false;

    // (Re)starts from the first step.
    void Play();
    // Leaves the current step and starts the next one, or finishes after the last.
    void PlayNext();
    // Ends the sequence at once (once; later calls do nothing until Play()).
    void Finish();
    // Shakes the object and plays the error sound; `delay` is ignored.
    void Punch(float delay);
    // Stops a running shake.
    void Stop();

    bool isPlaying() const { return currentIndex >= 0 && currentIndex < int(items.size()); }
    int CurrentIndex() const { return currentIndex; }
    // The collected steps, in order.
    std::vector<UIInteractiveItem*> Items() const;

protected:
    void Start() override;
    void Update() override;

private:
    void SkipLostStep(UIInteractiveItem* step);
    void OnTap();
    void DisableAll();
    void FinishEffects();

    std::vector<stage::Ref<UIInteractiveItem>> items;
    int currentIndex = -1;
    stage::Tween tweener;
};

}  // namespace wl
