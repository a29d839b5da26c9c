/*
 * Moves counted items between containers with a dragged hand. ItemInventory keeps a count and
 * shows it by fading pictures; ItemCarry2 follows the finger, takes one item from a source and
 * gives it to a destination; ItemDrag2InventoryType2 sets up such a hand and reports when the
 * destinations are full. A trip alternates between phase 1, looking for a source, and phase 2,
 * looking for a destination. Between the two, isHaveGoods and fromInv remember what is carried and
 * where it goes back on a cancel.
 */
#include "game/interaction/item_inventory.h"

#include "game/common/my_play_sound.h"
#include "game/common/pointer_relays.h"
#include "game/common/vector_tools.h"
#include "game/interaction/guide.h"
#include "game/interaction/pointer_input.h"
#include "stage/core/log.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/canvas_group.h"

namespace wl {

STAGE_REGISTER(ItemInventory) {
    t.Field("itemCount", &ItemInventory::itemCount)
        .Field("itemCountMax", &ItemInventory::itemCountMax)
        .Field("displayArray", &ItemInventory::displayArray)
        .Field("fullEvent", &ItemInventory::fullEvent);
    t.Method("AddItem", &ItemInventory::AddItem)
        .Method("RemoveItem", &ItemInventory::RemoveItem)
        .Method("UpdateDisplay", &ItemInventory::UpdateDisplay);
}
STAGE_REGISTER(ItemCarry2) {
    t.Field("followStartType", &ItemCarry2::followStartType)
        .Field("StartingPoint", &ItemCarry2::StartingPoint)
        .Field("EndPoint", &ItemCarry2::EndPoint)
        .Field("Hand", &ItemCarry2::Hand)
        .Field("pickUpSound", &ItemCarry2::pickUpSound)
        .Field("pickDownSound", &ItemCarry2::pickDownSound)
        .Field("goods", &ItemCarry2::goods);
    t.Method("Init", &ItemCarry2::Init)
        .Method("Cancel", &ItemCarry2::Cancel)
        .Method("ActionEnd", &ItemCarry2::ActionEnd);
}
STAGE_REGISTER(ItemDrag2InventoryType2) {
    t.Field("StartInvs", &ItemDrag2InventoryType2::StartInvs)
        .Field("EndInvs", &ItemDrag2InventoryType2::EndInvs)
        .Field("Hand", &ItemDrag2InventoryType2::Hand)
        .Field("finishMessage", &ItemDrag2InventoryType2::finishMessage);
    t.Method("EditorInit", &ItemDrag2InventoryType2::EditorInit);
}

namespace {
constexpr float kTouchPause = 0.2f;

// A null object and an object without the component both give null, so callers need to test only
// the result.
ItemInventory* InventoryOf(stage::GameObject* go) {
    return go ? go->GetComponent<ItemInventory>() : nullptr;
}
}  // namespace

// ---- ItemInventory ----

void ItemInventory::Start() {
    for (const auto& t : displayArray)
        if (t) t->GetGameObject()->GetOrAddComponent<stage::CanvasGroup>();
    UpdateDisplay(0);
}

// The count is not limited here; ToDestination asks HaveSpace first. fullEvent goes out on every
// add that leaves the count at or above itemCountMax, including an item that Cancel puts back.
void ItemInventory::AddItem() {
    ++itemCount;
    UpdateDisplay(kFadeTime);
    if (itemCount >= itemCountMax) fullEvent.Invoke();
}

// Does not stop at zero; FromSource asks HaveItem before calling it.
void ItemInventory::RemoveItem() {
    --itemCount;
    UpdateDisplay(kFadeTime);
}

// Pictures fill one after another, each covering an equal share of the capacity. With 3 of 4 items
// and 2 pictures the fill is 0.75: picture 0 covers 0 to 0.5 and is fully shown, picture 1 covers
// 0.5 to 1 and gets (0.75 - 0.5) / 0.5 = 0.5. A count above capacity still gives 1.
float ItemInventory::DisplayAlpha(int index, int pictures, int count, int capacity) {
    if (pictures <= 0) return 0;
    // A container without capacity counts as full once it holds anything.
    const float f = capacity > 0 ? float(count) / float(capacity) : (count > 0 ? 1.0f : 0.0f);
    const float low = float(index) / float(pictures);
    const float high = float(index + 1) / float(pictures);
    if (f < low) return 0;
    if (f >= high) return 1;
    return (f - low) / (high - low);
}

void ItemInventory::UpdateDisplay(float time) {
    const int n = int(displayArray.size());
    for (int i = 0; i < n; ++i) {
        stage::Transform* t = displayArray[size_t(i)].Get();
        // An empty slot is skipped but keeps its index, so the shares of the other pictures do not
        // shift.
        if (!t) continue;
        auto* group = t->GetGameObject()->GetOrAddComponent<stage::CanvasGroup>();
        const float alpha = DisplayAlpha(i, n, itemCount, itemCountMax);
        // A fade still running from the previous change would fight the new one over the same
        // alpha, or overwrite the value set at once below.
        stage::TweenManager::Get().KillTarget(group, false);
        if (time <= 0) {
            group->alpha = alpha;
            continue;
        }
        // The group may be destroyed during the fade, so both callbacks test the Ref instead of
        // using the raw pointer.
        stage::Ref<stage::CanvasGroup> g(group);
        stage::TweenFloat(
            group, [g] { return g ? g->alpha : 0.0f; },
            [g](float v) {
                if (g) g->alpha = v;
            },
            alpha, time);
    }
}

// ---- ItemCarry2 ----

void ItemCarry2::Start() {
    Init();
    if (!Hand) {
        stage::Log::Warning("ItemCarry2: no Hand on " + GetGameObject()->Name());
        return;
    }
    Hand->GetOrAddComponent<PointerDown>()->trigger.AddListener([this] { OnHandDown(); }, this);
}

void ItemCarry2::Init() {
    StartingPoint.InitWithGO(GetGameObject());
    EndPoint.InitWithGO(GetGameObject());
    StartingPoint.InTriggerEvent.AddListener(
        [this](stage::Vec3, stage::GameObject* g) { FromSource(g); }, this);
    EndPoint.InTriggerEvent.AddListener(
        [this](stage::Vec3, stage::GameObject* g) { ToDestination(g); }, this);
}

// Starts a trip in phase 1. When the hand is still active but its finger has gone, a new press on
// it takes over.
void ItemCarry2::OnHandDown() {
    // A second finger on the hand takes nothing from the first.
    if (isActive && finger_.Held()) return;
    finger_.TakeNewest();
    isActive = true;
    isAction = false;
    GuideTo(StartingPoint, true);
    SendToHand("AnimStop");
    currentStep = 1;
}

void ItemCarry2::Update() {
    if (!isActive || isAction || !Hand) return;
    // Left active after a release (AutoStart), the hand goes on under a new press.
    if (!finger_.Held() && followStartType == FollowStartType::AutoStart)
        if (stage::PressHold next; next.TakeNewest()) finger_ = next;
    const bool held = finger_.Held();
    // The finger's last move counts, also in the frame it was lifted in.
    if (finger_.Active()) {
        PointerInput::MoveUnder(Hand->GetTransform(), finger_.Position());
        // Only one check runs per frame, so a pick-up and a drop cannot happen in the same frame.
        if (currentStep < 2)
            StartingPoint.Check();
        else if (currentStep == 2)
            EndPoint.Check();
    }
    // The flags are tested again because the checks above can change them. If the finger lifts in
    // the very frame of a pick-up, isAction is now true, and the cancel waits until ActionEnd has
    // run and a later Update finds no finger.
    if (held || !isActive || isAction) return;
    if (followStartType == FollowStartType::ClickStart) {
        isActive = false;
        // The hand's rest place is the origin of its parent.
        Hand->GetTransform()->SetLocalPosition({0, 0, 0});
    }
    Cancel();
}

void ItemCarry2::FromSource(stage::GameObject* source) {
    if (currentStep >= 2) return;  // one source per trip, even when two are hit at once
    if (Guide* guide = Guide::Instance()) guide->End();
    MyPlaySound::Play(pickUpSound);
    SendToHand("AnimPlay");
    // Update returns early while this is set, so the hand stands still for 0.2 s after touching a
    // source.
    isAction = true;
    Invoke("ActionEnd", kTouchPause);
    currentStep = 2;
    GuideTo(EndPoint, false);
    // An empty source still moves the trip on to phase 2, only with nothing in hand. The source is
    // remembered so that Cancel can return the item to it.
    ItemInventory* inv = InventoryOf(source);
    if (inv && inv->HaveItem()) {
        inv->RemoveItem();
        fromInv = inv;
        isHaveGoods = true;
        SendToHand("ShowItem");
    }
}

void ItemCarry2::ToDestination(stage::GameObject* destination) {
    if (currentStep != 2) return;
    ItemInventory* inv = InventoryOf(destination);
    // A destination that is full or has no inventory is ignored; the hand stays in phase 2 with
    // its item and can try another.
    if (!inv || !inv->HaveSpace()) return;
    // An empty hand (from an empty source) gives nothing.
    if (isHaveGoods) inv->AddItem();
    fromInv = nullptr;
    isHaveGoods = false;
    SendToHand("HideItem");
    MyPlaySound::Play(pickDownSound);
    stage::Log::Info("Step2");
    GuideTo(StartingPoint, true);
    SendToHand("AnimStop");
    // Back to looking for a source, so the same press can fetch the next item without lifting the
    // finger.
    currentStep = 1;
}

// Clearing both fields means a second Cancel returns nothing, so an item is never given back
// twice.
void ItemCarry2::Cancel() {
    if (isHaveGoods && fromInv) fromInv->AddItem();
    isHaveGoods = false;
    fromInv = nullptr;
    SendToHand("HideItem");
}

// Points at the nearest container that can be used now: one holding an item when wantItem is true,
// otherwise one with space. Null targets drop out because InventoryOf gives null for them.
void ItemCarry2::GuideTo(const MyTriggerCheck& check, bool wantItem) {
    Guide* guide = Guide::Instance();
    if (!guide || !Hand) return;
    std::vector<stage::Transform*> set;
    for (const auto& t : check.targetTriggers) {
        ItemInventory* inv = InventoryOf(t.Get());
        if (inv && (wantItem ? inv->HaveItem() : inv->HaveSpace()))
            set.push_back(t->GetTransform());
    }
    if (stage::Transform* nearest = VectorTools::GetClosestTran(Hand->GetTransform(), set))
        guide->CreateArrowAt(nearest);
}

void ItemCarry2::SendToHand(const std::string& message) {
    if (Hand) MyMessage::SendMessageOneTime(Hand.Get(), message, "", nullptr);
}

// ---- ItemDrag2InventoryType2 ----

void ItemDrag2InventoryType2::Start() {
    for (const auto& t : EndInvs) {
        ItemInventory* inv = t ? InventoryOf(t->GetGameObject()) : nullptr;
        if (!inv) {
            stage::Log::Warning("ItemDrag2InventoryType2: a destination has no ItemInventory");
            continue;
        }
        inv->fullEvent.AddListener([this] { OnFull(); }, this);
    }
}

// Runs whenever one destination reports full, but finishes only when none has space left. With two
// destinations, the first to fill returns here while the other still has room. Entries without an
// inventory do not hold up the finish.
void ItemDrag2InventoryType2::OnFull() {
    for (const auto& t : EndInvs) {
        ItemInventory* inv = t ? InventoryOf(t->GetGameObject()) : nullptr;
        if (inv && inv->HaveSpace()) return;
    }
    MyPlaySound::SmallSuccess();
    finishMessage.SendMessage();
}

// Builds the hand's setup from the two lists. It has to be in place before ItemCarry2::Start,
// which attaches its listeners to the two checks assigned here.
void ItemDrag2InventoryType2::EditorInit() {
    for (const auto* list : {&StartInvs, &EndInvs})
        for (const auto& t : *list)
            if (t) t->GetGameObject()->GetOrAddComponent<ItemInventory>();
    if (!Hand) {
        stage::Log::Warning("ItemDrag2InventoryType2: no Hand");
        return;
    }
    stage::GameObject* hand = Hand->GetGameObject();
    stage::GameObject* point = hand->FindChild("CheckPoint");
    // An existing check point is reused, so running this again does not add a second one.
    if (!point) point = stage::GameObject::Create("CheckPoint", hand);
    auto* carry = hand->GetOrAddComponent<ItemCarry2>();
    carry->followStartType = FollowStartType::ClickStart;
    // Starting from empty checks keeps repeated runs from adding the same targets twice.
    carry->StartingPoint = MyTriggerCheck();
    carry->EndPoint = MyTriggerCheck();
    for (const auto& t : StartInvs)
        if (t) carry->StartingPoint.targetTriggers.emplace_back(t->GetGameObject());
    for (const auto& t : EndInvs)
        if (t) carry->EndPoint.targetTriggers.emplace_back(t->GetGameObject());
    carry->StartingPoint.checkPoint = point->GetTransform();
    carry->EndPoint.checkPoint = point->GetTransform();
    carry->Hand = hand;
}

}  // namespace wl
