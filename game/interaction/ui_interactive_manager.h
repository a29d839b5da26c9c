#pragma once
// The step sequencer from which mini-games are assembled. A UIInteractiveManager on an
// object collects the step components (UIInteractiveItem and its kinds) on that object and
// its active descendants, in hierarchy order, and enables exactly one at a time. A
// descendant that carries a sequencer of its own is not entered: its steps (and those under
// it) are its own sequence (see "A sequence as one step" below). A step ends by calling
// NextStep(), which advances the nearest sequencer above it; after the last step the
// sequencer finishes, optionally with a sound and stars, a check mark and a fade.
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
// With a ComponentName only components of that type hear it: "Play" to an object that
// carries a sequencer and a dialogue starts both unless it names "UIInteractiveManager".
// Drop targets of trigger mode are objects with {"type": "TriggerActivation", "oneTime"}
// and a collider (a listed target gets a box collider of its size when it has none).
//
// A step whose target is destroyed (before or while it plays) is logged and skipped.
//
// ---- What a finished sequence shows, and from where ----
//   effectWhenFinish  the small-success sound ("xiaochenggong") and the stars: the template
//                     "Particle/Star" made under the sequencer's parent at the sequencer's
//                     position, destroyed after 5 s (place the sequencer's object where the
//                     stars should burst).
//   MarkWhenFinish    the check mark: the sequencer's direct child named "Mark", made from
//                     the template "Templates/Mark" at Start when there is none, hidden at
//                     Start and shown on finish (give your own "Mark" child to place it).
//   ShowWhenFinish    fades the sequencer's object in over 0.5 s; HideWhenStart starts it
//                     transparent.
//
// ---- How a drag step ends ----
// Distance mode: on arrival (the glide, then actionWaitTime). Trigger mode: with
// "useTriggerValue" the tenth InTriggerMessage advances; without it the step never ends by
// itself: something must call the sequencer's PlayNext (a painted picture's finishMessage,
// below). Lifting the finger cancels either (cancelMessage, the step off until played
// again) unless "NotCancel": true, which lets the child paint in several strokes.
//
// ---- Painting or wiping inside one sequence ----
// The picture (ImageChange, image_change.h) is the drop target; its finishMessage moves the
// sequence on when enough of it is done, ending the drag step:
//   {"name": "Paint", "components": [{"type": "UIInteractiveManager", "effectWhenFinish": true}],
//    "children": [
//      {"name": "Picture", "rect": {...}, "components": [{"type": "Image", "raycastTarget": false},
//         {"type": "ImageChange", "originTexture": "colouring/rainbow", "width": 480,
//          "height": 360, "completionStandard": 0.85, "Hide2Display": true,
//          "finishMessage": {"TargetGO": "Canvas/Paint", "MessageName": "PlayNext",
//                            "ComponentName": "UIInteractiveManager"}},
//         {"type": "TriggerActivation"}, {"type": "BoxCollider2D"}]},
//      {"name": "BrushHome", "rect": {"pos": [0, -300], "size": [120, 220]}, "children": [
//         {"name": "Brush", "rect": {"size": [120, 220]},
//          "components": [{"type": "Image", "sprite": "colouring/brush"}],
//          "children": [{"name": "Tip", "rect": {"pos": [0, -100], "size": [10, 10]}}]}]},
//      {"name": "Drag", "components": [{"type": "FollowMouse",
//         "InteractiveItem": "Canvas/Paint/BrushHome/Brush", "followStartType": "ClickStart",
//         "NotCancel": true, "isTriggerCheck": true, "targetTriggers": ["Canvas/Paint/Picture"],
//         "Point": "Canvas/Paint/BrushHome/Brush/Tip"}]},
//      {"name": "Home", "components": [{"type": "UIPosReset",
//         "InteractiveItem": "Canvas/Paint/BrushHome/Brush"}]}]}
// UIPosReset moves the brush to local (0, 0, 0), so it sits at (0, 0) under a holder placed
// where it rests. "Hide2Display": false wipes the picture away instead (mud on a window). The
// picture needs visible pixels (check points): `--validate` warns about one that has none.
//
// ---- A hand game (carry) from a sequence ----
// ItemCarry and ItemTrigger (item_carry.h) follow the finger only while it is down and end
// when it lifts, so they must begin on a press: put the hand step in a sequence that does
// not play by itself, and start that sequence with a DragBtnSwitch (a press on the resting
// hand) from the outer one. Each lift ends the hand sequence and the switch shows the
// resting hand again, so the child may take it up again; the switch never advances: a
// watcher (item_watchers.h: ItemDrag2Inventory, ItemDrag2Trigger) ends both sequences when
// the game is done (content/scenes/CarrySample.scene.json):
//   {"name": "StartSeq", "components": [{"type": "UIInteractiveManager"}], "children": [
//      {"name": "Switch", "components": [{"type": "DragBtnSwitch",
//         "InteractiveItem": "Canvas/Tidy/StartBtn", "manager": "Canvas/Tidy/HandGame"}]}]},
//   {"name": "HandGame", "components": [{"type": "UIInteractiveManager", "AutoPlayFirst": false}],
//    "children": [{"name": "Carry", "components": [{"type": "ItemCarry", ...}]},
//                 {"name": "Home", "components": [{"type": "UIPosReset", ...}]}]},
//   {"name": "Watch", "components": [{"type": "ItemDrag2Inventory",
//      "StartBtn": "Canvas/Tidy/StartSeq", "Hand": "Canvas/Tidy/HandGame", ...}]}
// A hand step right after a tap (which ends as the finger lifts), or first in a sequence that
// plays at the start, ends at once: `--validate` warns about both.
//
// ---- A sequence as one step of another ----
// An inner sequencer (AutoPlayFirst false) keeps its steps. The outer one plays it with a
// CallExternalMethod that sends it "Play" and waits; the inner one's last step sends the
// outer one "PlayNext":
//   {"name": "RunInner", "components": [{"type": "CallExternalMethod", "messageInfo":
//      {"TargetGO": "Canvas/Game/Inner", "MessageName": "Play", "ComponentName": "UIInteractiveManager"}}]},
//   {"name": "Inner", "components": [{"type": "UIInteractiveManager", "AutoPlayFirst": false}],
//    "children": [..., {"name": "Back", "components": [{"type": "SendMessageOneTime", "myMessage":
//      {"TargetGO": "Canvas/Game", "MessageName": "PlayNext", "ComponentName": "UIInteractiveManager"}}]}]}
//
// Chapter code calls Play(), PlayNext() (to release a step that waits for it) and Finish();
// event lists may call the same by name. `wandlight --validate` reports a step whose
// target, trigger, message receiver or message method does not exist (a message that no
// component takes is also logged once when it is sent), and warns about the traps above.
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
    // The steps a sequencer on `go` collects when it starts (what --validate checks).
    static std::vector<UIInteractiveItem*> StepsOf(stage::GameObject* go);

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
