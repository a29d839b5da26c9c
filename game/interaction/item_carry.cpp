/*
 * Lets a held finger carry goods to a bag, one at a time. ItemHandStep moves the hand under the
 * finger each frame, and ItemCarry decides what a hit means by currentStep: 1 picks goods up, 2
 * hands them to the bag, and 3 waits until ToStep1 starts the next trip. Lifting the finger
 * cancels: goods still in hand go back to their place and the sequence moves on. isActive and
 * isAction suspend the per-frame work when the step is off or an action is running.
 */
#include "game/interaction/item_carry.h"

#include "game/common/my_play_sound.h"
#include "game/common/vector_tools.h"
#include "game/interaction/guide.h"
#include "game/interaction/item_enters_inventory.h"
#include "game/interaction/pointer_input.h"
#include "game/interaction/step_checks.h"
#include "game/presentation/ui_loop_anims.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/log.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(ItemHandStep) {
    t.Validate(&StepChecks::Hand);
    t.Field("followStartType", &ItemHandStep::followStartType)
        .Field("myTriggerCheck", &ItemHandStep::myTriggerCheck)
        .Field("Hand", &ItemHandStep::Hand)
        .Field("HandContent", &ItemHandStep::HandContent)
        .Field("goods", &ItemHandStep::goods);
    t.Method("Cancel", &ItemHandStep::Cancel)
        .Method("ActionEnd", &ItemHandStep::ActionEnd)
        .Method("ToStep1", &ItemHandStep::ToStep1);
}
STAGE_REGISTER(ItemCarry) {
    t.Validate(&StepChecks::Carry);
    t.Field("myTriggerCheck2", &ItemCarry::myTriggerCheck2)
        .Field("InventoryGO", &ItemCarry::InventoryGO);
}

namespace {
constexpr float kPickPause = 0.1f;
constexpr float kNextGoodsDelay = 0.5f;
constexpr float kReturnTime = 0.5f;
}  // namespace

// ---- shared ----

void ItemHandStep::Init() {
    UIInteractiveItem::Init();
    // Without a HandContent of its own, the hand itself becomes the parent of carried goods.
    if (!HandContent)
        if (stage::GameObject* hand = This()) HandContent = hand->GetTransform();
}

void ItemHandStep::SetEnable(bool value) {
    // The base class goes first because ToStep1 does nothing unless Enabled().
    UIInteractiveItem::SetEnable(value);
    if (value) {
        ToStep1();
        // PickUp refuses while goods is set, so a leftover from an earlier run would block the new
        // one.
        goods = nullptr;
        isAction = false;
        isActive = true;
        finger_.TakeNewest();  // the press that led here, when it is still down
        return;
    }
    isActive = false;
    CancelInvoke("ToStep1");  // a left step looks for nothing more
}

// Begins a trip, both when the step is enabled and, by a delayed call, after each drop. Slots that
// Drop has emptied are skipped, so the arrow points at the nearest goods still to be fetched.
void ItemHandStep::ToStep1() {
    if (!Enabled()) return;
    std::vector<stage::Transform*> targets;
    for (const auto& t : myTriggerCheck.targetTriggers)
        if (t) targets.push_back(t->GetTransform());
    Guide* guide = Guide::Instance();
    stage::GameObject* hand = This();
    if (guide && hand)
        if (stage::Transform* nearest = VectorTools::GetClosestTran(hand->GetTransform(), targets))
            guide->CreateArrowAt(nearest);
    SendToHand("AnimStop");
    currentStep = 1;
    OnStep1();
}

void ItemHandStep::Update() {
    if (!isActive || isAction) return;
    stage::GameObject* hand = This();
    if (!hand) return;
    const bool held = finger_.Held();
    // The finger's last move counts, also in the frame it was lifted in.
    if (finger_.Active()) {
        PointerInput::MoveUnder(hand->GetTransform(), finger_.Position());
        CheckPhase();
    }
    // The flags are tested again because CheckPhase may have changed them. A pick-up in the very
    // frame of the lift starts its pause, and the release is then left to a later frame.
    if (held || !isActive || isAction) return;
    if (followStartType == FollowStartType::ClickStart) {
        isActive = false;
        hand->GetTransform()->SetLocalPosition({0, 0, 0});
    }
    Cancel();
    SetEnable(false);
}

void ItemHandStep::SendToHand(const std::string& message) {
    // The hand's own animation is optional.
    MyMessage::SendIfReceived(Hand.Get(), message);
}

// While isAction is set, Update returns early, so the hand neither follows the finger nor checks
// its targets.
void ItemHandStep::Act(float seconds) {
    isAction = true;
    Invoke("ActionEnd", seconds);
}

// ---- ItemCarry ----

void ItemCarry::Init() {
    ItemHandStep::Init();
    stage::GameObject* own = GetGameObject();
    myTriggerCheck.InitWithGO(own);
    myTriggerCheck2.InitWithGO(own);
    myTriggerCheck.InTriggerEvent.AddListener(
        [this](stage::Vec3, stage::GameObject* g) { PickUp(g); }, this);
    myTriggerCheck2.InTriggerEvent.AddListener([this](stage::Vec3, stage::GameObject*) { Drop(); },
                                               this);
    goodsList.clear();
    for (const auto& g : myTriggerCheck.targetTriggers) {
        if (!g) continue;
        auto* pulse = g->GetOrAddComponent<UIScaleAnim>();
        pulse->scaleMin = {0.8f, 0.8f, 1};
        pulse->scaleMax = {1.2f, 1.2f, 1};
        // The goods should pulse only in phase 1, so starting and stopping is left to PulseGoods.
        pulse->autoStart = false;
        goodsList.emplace_back(g.Get());
    }
    if (InventoryGO) {
        InventoryGO->GetOrAddComponent<UIScaleAnim>()->autoStart = false;
        // Read once here, so the guide's glide ends at this point even if the bag moves later.
        InventoryDisplayPos = InventoryGO->GetTransform()->Position();
    } else {
        stage::Log::Warning("ItemCarry: no InventoryGO on " + own->Name());
    }
}

// Checks only the targets of the current phase. In phase 3 nothing is checked, so no goods can be
// picked up until ToStep1 sets the phase back to 1.
void ItemCarry::CheckPhase() {
    if (currentStep <= 1)
        myTriggerCheck.Check();
    else if (currentStep == 2)
        myTriggerCheck2.Check();
}

void ItemCarry::OnStep1() {
    PulseGoods(true);
}

void ItemCarry::PickUp(stage::GameObject* g) {
    // One goods object per trip: a second hit in the same check stays where it is.
    if (currentStep != 1 || goods || !g) return;
    if (Guide* guide = Guide::Instance()) guide->End();
    MyPlaySound::Play("doudou");
    SendToHand("AnimPlay");
    Act(kPickPause);
    // From here on a further pick-up hit fails the phase test, and CheckPhase turns to the bag's
    // targets.
    currentStep = 2;
    PulseGoods(false);
    PulseBag();
    if (InventoryGO) InventoryGO->GetOrAddComponent<ViewItemDisplay>()->Show();
    if (Guide* guide = Guide::Instance())
        guide->CreateAt(GetTransform()->Position(), InventoryDisplayPos);
    stage::Transform* t = g->GetTransform();
    // Parent and local position are saved before SetParent changes them; Cancel needs both to put
    // the goods back.
    goodsParentOld = t->Parent();
    goodsPositionOld = t->LocalPosition();
    t->SetParent(HandContent.Get(), true);
    t->SetLocalPosition({0, 0, 0});
    goods = t;
}

void ItemCarry::Drop() {
    // A second hit on the bag in the same check finds phase 3 and is ignored, so one delivery
    // queues one ToStep1.
    if (currentStep != 2) return;
    if (goods) {
        stage::GameObject* g = goods->GetGameObject();
        if (auto* bag = InventoryGO ? InventoryGO->GetComponent<ItemEntersInventory>() : nullptr)
            bag->Enter(goods.Get());
        else
            stage::Log::Warning("ItemCarry: the bag has no ItemEntersInventory");
        // Delivered goods leave both lists, so they are no longer pointed at, picked up or pulsed.
        // The slot is set to null rather than removed, and the loops in Init and ToStep1 skip null
        // slots.
        for (auto& slot : myTriggerCheck.targetTriggers)
            if (slot.Get() == g) slot = nullptr;
        std::erase_if(goodsList, [g](const auto& o) { return o.Get() == g; });
        goods = nullptr;
    }
    stage::Log::Info("Step2");
    currentStep = 3;
    PulseBag();
    Invoke("ToStep1", kNextGoodsDelay);
}

// Runs when the finger is lifted, with or without goods in hand; both cases hide the bag, stop the
// pulsing and go on to the next step.
void ItemCarry::Cancel() {
    if (goods) {
        stage::Transform* t = goods.Get();
        // The old parent comes first because goodsPositionOld is local to it; the goods then glide
        // back in half a second.
        t->SetParent(goodsParentOld.Get(), true);
        stage::Tweens::LocalMove(t, goodsPositionOld, kReturnTime);
        MyPlaySound::Play("doudou");
        goods = nullptr;
    }
    if (InventoryGO) InventoryGO->GetOrAddComponent<ViewItemDisplay>()->Hide();
    PulseGoods(false);
    NextStep();
}

void ItemCarry::PulseGoods(bool on) {
    for (const auto& g : goodsList) {
        // Goods that are gone or have no pulse component are passed over.
        auto* pulse = g ? g->GetComponent<UIScaleAnim>() : nullptr;
        if (!pulse) continue;
        if (on)
            pulse->Play();
        else
            pulse->Stop();
    }
}

void ItemCarry::PulseBag() {
    if (auto* pulse = InventoryGO ? InventoryGO->GetComponent<UIScaleAnim>() : nullptr)
        pulse->Play();
}

}  // namespace wl
