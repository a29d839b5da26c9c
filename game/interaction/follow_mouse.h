#pragma once
// The drag step: while the drag lasts the target object ("This") sits under the finger and,
// each time it has moved more than `checkDistance` UI units, is tested for arrival.
//
// Distance mode (default): arrival is being strictly closer than `targetDistance` (world
// units; by default the width of `targetPosGO`'s rectangle) to `targetPosGO` or to any of
// `targetPosGOArray`; the thing glides onto the target in 0.5 s, `actionMessage` goes out
// and the step advances `actionWaitTime` after the glide (at once, with the thing made
// transparent, with `actionOneTimeDestory`). Trigger mode (`isTriggerCheck`): the check point
// (`Point`, else the target) is queried against colliders; each hit on a drop target
// activates it, may spawn `triggerEffectTemplate` and play `triggerSound` (at most every
// `triggerEffectCreateInterval`), and sends `InTriggerMessage` at most every
// `triggerDurationTime` / 10 s; with `useTriggerValue` the tenth message advances. A listed
// drop target without a collider gets a box collider that fits its rectangle when the step
// starts and is enabled (a retired one-time target gets none).
//
// The drag begins when the step is enabled (AutoStart: the thing jumps under the finger
// whose press is the newest still down) or on a press on the thing (ClickStart); it
// follows that one finger, and a second finger neither moves nor ends it. Releasing
// cancels the step (`cancelMessage`,
// disabled until played again) unless `NotCancel`. While held, a target with its own canvas
// draws on top (sorting order 80) until 0.2 s after release; the pending reset is one
// tagged delayed call, "ChangeOverrideSorting", shared by every FollowMouse.
//
// Scene data: {"type": "FollowMouse", "followStartType": "ClickStart",
//              "targetPosGO": "Canvas/Basket", "targetDistance": 1.5}
//             {"type": "FollowMouse", "isTriggerCheck": true, "targetTriggers": ["Canvas/Face"],
//              "Point": "Canvas/Game/Tip", "useTriggerValue": true,
//              "InTriggerMessage": {"TargetGO": "Canvas/Ctrl", "MessageName": "Rub"},
//              "triggerEffectTemplate": "Particle/Sparkle", "triggerSound": "doudou"}
// Code that adds a FollowMouse sets its fields, then calls Init() and Play() itself.
#include <vector>

#include "game/interaction/ui_interactive_item.h"
#include "game/presentation/my_message.h"
#include "stage/core/event_list.h"
#include "stage/core/resources.h"
#include "stage/core/transform.h"
#include "stage/input/press_hold.h"
#include "stage/physics2d/layer_mask.h"
#include "stage/tween/tween.h"

namespace stage {
class Canvas;
}

namespace wl {

class TriggerActivation;

enum class FollowStartType { AutoStart = 0, ClickStart = 1 };

class FollowMouse : public UIInteractiveItem {
    STAGE_COMPONENT(FollowMouse, UIInteractiveItem)
public:
    // The tag of the delayed sorting reset, shared by all drags.
    static constexpr const char* kSortingTag = "ChangeOverrideSorting";
    static constexpr int kDragSortingOrder = 80;
    // Seconds without a touch before `ShakeWhenWait` shakes the thing.
    static constexpr float kWaitShakeInterval = 5;

    stage::Ref<stage::GameObject> targetPosGO;
    std::vector<stage::Ref<stage::Transform>> targetPosGOArray;
    float targetDistance = -1;
    FollowStartType followStartType = FollowStartType::AutoStart;
    MyMessage actionMessage;
    float actionWaitTime = 0;
    bool actionOneTimeDestory = false;
    MyMessage cancelMessage;
    bool NotCancel = false;
    bool positionResetWhenUntouch = false;
    bool oneTriggerOneTime = false;
    bool isTriggerCheck = false;
    stage::Ref<stage::Transform> Point;
    std::vector<stage::Ref<stage::Transform>> targetTriggers;
    stage::LayerMask castLayerMask;
    float InTriggerWaitTime = 0;
    MyMessage InTriggerMessage;
    MyMessage OutTriggerMessage;
    bool useTriggerValue = false;
    float triggerDurationTime = 1;
    bool isEffectTop = false;
    stage::TemplateRef triggerEffectTemplate;
    stage::Ref<stage::Transform> triggerExportPoint;
    float triggerEffectLife = 5;
    float triggerEffectCreateInterval = 0.5f;
    std::string triggerSound;
    bool ShakeWhenWait = false;
    stage::Ref<stage::GameObject> dragEffect;
    stage::EventList dragStartEvent;
    stage::EventList dragEndEvent;
    MyMessage dragStartMsg;
    MyMessage dragEndMsg;
    bool isShowGuide = true;
    stage::Ref<stage::GameObject> guideGO;
    float checkDistance = 20;
    // Not read.
    bool useParticleGuide = false;

    void Init() override;
    void SetEnable(bool value) override;
    void NextStep() override;

    void Cancel();
    // Trigger-mode evaluation at the check point, or at `position`.
    void TriggerCheck();
    void TriggerCheck(stage::Vec3 position);
    // The press that starts a ClickStart drag (the newest press still down).
    void OnPointerDown();
    void ShowGuide();
    void ActionEnd();
    void StopTriggerSoundInvoke();
    // Authoring: a child "Point" used as check point and effect point.
    void AddPoint();
    // Authoring: a child drop target (100 x 100 box) made the only target.
    stage::GameObject* AddTriggerActivation();
    // Kept for scene data; they do nothing.
    void ChangeSortingTop() {}
    void ChangeSortingReduction() {}

    bool IsDraging() const { return isDraging; }
    bool InAction() const { return inAction; }
    float TriggerValue() const { return triggerValue; }

protected:
    void Update() override;

private:
    void GiveTargetsColliders();
    void DragStart();
    void DragEnd();
    void OnRelease();
    void FollowPointer();
    void CheckArrival();
    void ActionStart();
    void Hit(stage::Vec3 p, TriggerActivation* activation);
    void Miss();
    void CreateTriggerEffect();

    bool isDraging = false;
    bool inAction = false;
    float lastSendTime = 0;
    float triggerValue = 0;
    float lastCreateTime = 0;
    stage::Canvas* mCanvas = nullptr;
    stage::Tween tweener;
    stage::Vec3 lastPos{0, 0, 0};
    float lastClickTime = 1;
    stage::ListenerId pressListener_ = 0;
    stage::PressHold finger_;
};

// Kept for scene data that still carries them; neither does anything at run time.
class DragToTrigger : public stage::Component {
    STAGE_COMPONENT(DragToTrigger, stage::Component)
public:
    stage::Ref<stage::Transform> Point;
    bool isDraging = false;
    stage::LayerMask castLayerMask;
};

class DragItemToTarget : public stage::Component {
    STAGE_COMPONENT(DragItemToTarget, stage::Component)
public:
    stage::Ref<stage::GameObject> DragItemGO;
    stage::Ref<stage::GameObject> TargetGO;
    std::vector<stage::Ref<stage::GameObject>> TargetGOs;
    stage::TemplateRef particleTemplate;
};

}  // namespace wl

STAGE_ENUM(wl::FollowStartType, {"AutoStart", 0}, {"ClickStart", 1})
