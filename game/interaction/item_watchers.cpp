/*
 * Decides when a hand game is over and ends it. ItemDrag2Trigger recounts its goods on each
 * FinishCheck() call and turns the count into sound, event, bar and finally Finish().
 * ItemDrag2Inventory listens to the bag from Start() and, once no goods remain, unsubscribes and
 * sends its message. Both reach their sequences through SequenceOf(), which yields null for an
 * unset reference.
 */
#include "game/interaction/item_watchers.h"

#include <algorithm>

#include "game/common/my_play_sound.h"
#include "game/interaction/item_enters_inventory.h"
#include "game/interaction/trigger_activation.h"
#include "game/interaction/ui_interactive_manager.h"
#include "game/presentation/progress_bar.h"
#include "stage/core/log.h"
#include "stage/physics2d/collider2d.h"

namespace wl {

STAGE_REGISTER(ItemDrag2Trigger) {
    t.Field("StartBtn", &ItemDrag2Trigger::StartBtn)
        .Field("Hand", &ItemDrag2Trigger::Hand)
        .Field("GoodsParent", &ItemDrag2Trigger::GoodsParent)
        .Field("handAnimTime", &ItemDrag2Trigger::handAnimTime)
        .Field("triggerSound", &ItemDrag2Trigger::triggerSound)
        .Field("IsShowProgressBar", &ItemDrag2Trigger::IsShowProgressBar)
        .Field("completion", &ItemDrag2Trigger::completion)
        .Field("CompletionChangeEvent", &ItemDrag2Trigger::CompletionChangeEvent)
        .Field("finMsg", &ItemDrag2Trigger::finMsg)
        .Field("GoodsArray", &ItemDrag2Trigger::GoodsArray);
    t.Method("FinishCheck", &ItemDrag2Trigger::FinishCheck)
        .Method("Finish", &ItemDrag2Trigger::Finish);
}
STAGE_REGISTER(ItemDrag2Inventory) {
    t.Field("StartBtn", &ItemDrag2Inventory::StartBtn)
        .Field("Hand", &ItemDrag2Inventory::Hand)
        .Field("HandContent", &ItemDrag2Inventory::HandContent)
        .Field("GoodsParent", &ItemDrag2Inventory::GoodsParent)
        .Field("EnterInvSound", &ItemDrag2Inventory::EnterInvSound)
        .Field("Inventory", &ItemDrag2Inventory::Inventory)
        .Field("finMsg", &ItemDrag2Inventory::finMsg);
    t.Method("FinishCheck", &ItemDrag2Inventory::FinishCheck);
}

namespace {
constexpr float kBarTime = 0.2f;

UIInteractiveManager* SequenceOf(const stage::Ref<stage::Transform>& t) {
    return t ? t->GetGameObject()->GetComponent<UIInteractiveManager>() : nullptr;
}
// A one-time drop target switches its collider off at once and removes it at the end of the
// frame; a check in between must count it as retired.
bool HasBox(const stage::GameObject* go) {
    const auto* box = go->GetComponent<stage::BoxCollider2D>();
    return box && box->Enabled();
}
}  // namespace

// Counts afresh each time instead of adding up, so a repeated call for the same good leaves the
// count as it was. An empty entry counts as done. With 2 of 5 goods done the fraction is 2 / 5 =
// 0.4.
void ItemDrag2Trigger::FinishCheck() {
    int done = 0;
    for (const auto& g : GoodsArray)
        if (!g || !HasBox(g.Get())) ++done;
    const int total = int(GoodsArray.size());
    const bool allDone = done == total;
    // done_ is the highest count so far: after 3, a recount of 2 and then 3 again stays silent.
    if (done > done_ && !triggerSound.empty()) MyPlaySound::Play(triggerSound);
    done_ = std::max(done_, done);
    ProgressBar* bar = IsShowProgressBar ? ProgressBar::Instance() : nullptr;
    if (IsShowProgressBar && !bar) stage::Log::Warning("ItemDrag2Trigger: no progress bar");
    // completion still holds the previous check's result here, so this must come before the
    // assignment below: the bar opens at zero and then moves to the new share, 0 to 0.2 for the
    // first of five.
    if (completion <= 0.01f && bar) bar->ShowWithZero();
    // Nothing to watch counts as done.
    completion = total > 0 ? float(done) / float(total) : 1.0f;
    CompletionChangeEvent.Invoke(completion);
    if (bar) bar->UpdateValue(completion, kBarTime);
    if (!allDone) return;
    Finish();
    if (bar) bar->Hide(false);
}

// Registered by name too, so scene data can end the game without a count.
void ItemDrag2Trigger::Finish() {
    if (auto* m = SequenceOf(StartBtn)) m->PlayNext();
    if (auto* m = SequenceOf(Hand)) m->PlayNext();
    finMsg.SendMessage();
}

void ItemDrag2Inventory::Start() {
    auto* bag =
        Inventory ? Inventory->GetGameObject()->GetComponent<ItemEntersInventory>() : nullptr;
    if (!bag) {
        stage::Log::Warning("ItemDrag2Inventory: Inventory has no ItemEntersInventory");
        return;
    }
    // The id ends it once the watch is done; the binding, should this watcher go first.
    listener_ = bag->finishEvent.AddListener([this] { FinishCheck(); }, this);
}

void ItemDrag2Inventory::FinishCheck() {
    // Without a GoodsParent nothing holds the ending back, and the bag's first finishEvent
    // completes the game.
    if (GoodsParent &&
        GoodsParent->GetGameObject()->GetComponentInChildren<TriggerActivation>(true))
        return;
    if (auto* m = SequenceOf(StartBtn)) m->PlayNext();
    if (auto* m = SequenceOf(Hand); m && m->isPlaying()) m->PlayNext();
    MyPlaySound::PlayDef(SoundName::Cheer);
    // Unsubscribing keeps later finishEvents of the bag from ending the game a second time.
    if (auto* bag =
            Inventory ? Inventory->GetGameObject()->GetComponent<ItemEntersInventory>() : nullptr)
        bag->finishEvent.RemoveListener(listener_);
    listener_ = 0;
    finMsg.SendMessage();
}

}  // namespace wl
