#pragma once
// Counted containers and the hand that moves units between them.
//
// ItemInventory: a count against a capacity, shown by pictures that fill up in turn (each
// faded through its canvas group). fullEvent fires on every addition that leaves the
// count at or above capacity.
//   {"type": "ItemInventory", "itemCount": 3, "itemCountMax": 3,
//    "displayArray": ["Canvas/JarA/Bean1", "Canvas/JarA/Bean2", "Canvas/JarA/Bean3"]}
// ItemCarry2 (not a step): a press on `Hand` starts it; while that finger stays down the
// hand follows it (a second finger changes nothing), takes a unit from a source it touches (StartingPoint's targets) and gives it
// to a destination with space (EndPoint's targets). Lifting the finger returns a carried
// unit to its source. The hand receives "AnimPlay", "AnimStop", "ShowItem", "HideItem".
// ItemDrag2InventoryType2 watches the destinations and sends finishMessage once all are
// full.
#include <string>
#include <vector>

#include "game/interaction/follow_mouse.h"
#include "game/interaction/my_trigger_check.h"
#include "game/presentation/my_message.h"
#include "stage/core/event_list.h"
#include "stage/input/press_hold.h"

namespace wl {

class ItemInventory : public stage::Component {
    STAGE_COMPONENT(ItemInventory, stage::Component)
public:
    static constexpr float kFadeTime = 0.5f;

    int itemCount = 0;
    int itemCountMax = 10;
    std::vector<stage::Ref<stage::Transform>> displayArray;
    stage::EventList fullEvent;

    void AddItem();
    void RemoveItem();
    bool HaveItem() const { return itemCount > 0; }
    bool HaveSpace() const { return itemCount < itemCountMax; }
    void UpdateDisplay(float time);
    // The alpha of picture `index` of `pictures` at `count` of `capacity`.
    static float DisplayAlpha(int index, int pictures, int count, int capacity);

protected:
    void Start() override;
};

class ItemCarry2 : public stage::Component {
    STAGE_COMPONENT(ItemCarry2, stage::Component)
public:
    FollowStartType followStartType = FollowStartType::AutoStart;
    MyTriggerCheck StartingPoint;
    MyTriggerCheck EndPoint;
    stage::Ref<stage::GameObject> Hand;
    std::string pickUpSound = "shua";
    std::string pickDownSound = "shua";
    // Not used by the behaviour.
    stage::Ref<stage::Transform> goods;

    void Init();
    void Cancel();
    void ActionEnd() { isAction = false; }
    // The press on the hand.
    void OnHandDown();

    int CurrentStep() const { return currentStep; }
    bool IsHaveGoods() const { return isHaveGoods; }
    bool IsActive() const { return isActive; }

protected:
    void Start() override;
    void Update() override;

private:
    void FromSource(stage::GameObject* source);
    void ToDestination(stage::GameObject* destination);
    void GuideTo(const MyTriggerCheck& check, bool wantItem);
    void SendToHand(const std::string& message);

    bool isActive = false;
    bool isAction = false;
    int currentStep = 0;
    bool isHaveGoods = false;
    stage::Ref<ItemInventory> fromInv;
    stage::PressHold finger_;
};

class ItemDrag2InventoryType2 : public stage::Component {
    STAGE_COMPONENT(ItemDrag2InventoryType2, stage::Component)
public:
    std::vector<stage::Ref<stage::Transform>> StartInvs;
    std::vector<stage::Ref<stage::Transform>> EndInvs;
    stage::Ref<stage::Transform> Hand;
    MyMessage finishMessage;

    // Authoring: inventories on every container and an ItemCarry2 on the hand.
    void EditorInit();

protected:
    void Start() override;

private:
    void OnFull();
};

}  // namespace wl
