#pragma once
// Hand steps: while the finger stays down the step's target (the hand) follows it and its
// check point is tested against things to touch.
//
// ItemCarry: touching one of the goods (myTriggerCheck's targets) picks it up into
// HandContent; touching the bag (myTriggerCheck2's target, InventoryGO with an
// ItemEntersInventory) drops it in; 0.5 s later the hand looks for the next goods. A
// delivered goods object leaves the target list for good (its slot stays, empty).
// ItemTrigger: touching a target plays the hand's animation for `animTime`, then the
// target's, retires the target (collider and TriggerActivation go) and sends
// finishCheckMsg. A dab left unfinished (the step left during the animation) sends nothing
// and retires nothing.
// The hand follows the finger whose press is the newest still down when the step starts; a
// second finger neither moves it nor ends it. Lifting that finger cancels the step (carried
// goods glide back) and advances the sequence. A step that has been left shows no guide and
// looks for nothing.
//
//   {"type": "ItemCarry", "InteractiveItem": "Canvas/Hand", "Hand": "Canvas/Hand",
//    "InventoryGO": "Canvas/Bag",
//    "myTriggerCheck": {"targetTriggers": ["Canvas/Goods/A", "Canvas/Goods/B"],
//                       "checkPoint": "Canvas/Hand/Tip"},
//    "myTriggerCheck2": {"targetTriggers": ["Canvas/Bag"], "checkPoint": "Canvas/Hand/Tip"}}
// The hand receives "AnimPlay" and "AnimStop" (receivers optional).
//
// What these steps change on other objects:
//  - ItemCarry gives each goods object and InventoryGO a UIScaleAnim (the pulse) at Init,
//    and carries a picked-up goods object under HandContent (back to its old parent and
//    place when the step is cancelled).
//  - ItemCarry shows InventoryGO on a pick-up and hides it on a cancel through its
//    ViewItemDisplay, which it adds when the bag has none; ItemEntersInventory hides the
//    bag the same way after each drop. A ViewItemDisplay hides its object at the start
//    unless "HideAtStart": false, so a bag that should be seen before the first pick-up
//    carries its own {"type": "ViewItemDisplay", "HideAtStart": false} (CarrySample's bag
//    does; `--validate` warns about a drop spot that starts hidden).
//  - The bag's ItemEntersInventory takes the goods object under itself and destroys it
//    0.3 s after it is inside.
//  - ItemTrigger sends "AnimPlay" to a touched target and removes its BoxCollider2D and
//    TriggerActivation: the target is done for good.
#include <vector>

#include "game/interaction/follow_mouse.h"
#include "game/interaction/my_trigger_check.h"
#include "game/interaction/ui_interactive_item.h"
#include "game/presentation/my_message.h"
#include "stage/input/press_hold.h"

namespace wl {

// What ItemCarry and ItemTrigger share: following, the guide to the nearest target, the
// hand's messages.
class ItemHandStep : public UIInteractiveItem {
    STAGE_COMPONENT(ItemHandStep, UIInteractiveItem)
public:
    FollowStartType followStartType = FollowStartType::AutoStart;
    MyTriggerCheck myTriggerCheck;
    stage::Ref<stage::GameObject> Hand;
    stage::Ref<stage::Transform> HandContent;
    stage::Ref<stage::Transform> goods;

    void Init() override;
    void SetEnable(bool value) override;
    virtual void Cancel() {}
    void ActionEnd() { isAction = false; }
    void ToStep1();

    int CurrentStep() const { return currentStep; }
    bool IsActive() const { return isActive; }

protected:
    void Update() override;
    // The arrival check of the current phase.
    virtual void CheckPhase() = 0;
    // Phase 1 extras (the goods pulse).
    virtual void OnStep1() {}
    void SendToHand(const std::string& message);
    // A short pause of the following.
    void Act(float seconds);

    bool isActive = false;
    bool isAction = false;
    int currentStep = 0;
    std::vector<stage::Ref<stage::GameObject>> goodsList;
    stage::PressHold finger_;
};

class ItemCarry : public ItemHandStep {
    STAGE_COMPONENT(ItemCarry, ItemHandStep)
public:
    MyTriggerCheck myTriggerCheck2;
    stage::Ref<stage::GameObject> InventoryGO;

    void Init() override;
    void Cancel() override;

protected:
    void CheckPhase() override;
    void OnStep1() override;

private:
    void PickUp(stage::GameObject* g);
    void Drop();
    void PulseGoods(bool on);
    void PulseBag();

    stage::Vec3 InventoryDisplayPos{0, 0, 0};
    stage::Ref<stage::Transform> goodsParentOld;
    stage::Vec3 goodsPositionOld{0, 0, 0};
};

class ItemTrigger : public ItemHandStep {
    STAGE_COMPONENT(ItemTrigger, ItemHandStep)
public:
    float animTime = 0.2f;
    MyMessage finishCheckMsg;
    // Not read.
    bool IsInOrderTrigger = false;

    void Init() override;
    void SetEnable(bool value) override;
    void Cancel() override;
    void ToStep3();

protected:
    void CheckPhase() override;

private:
    void Touch(stage::GameObject* g);
};

}  // namespace wl
