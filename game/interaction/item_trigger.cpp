/*
 * Runs one touch of a hand step as a timed cycle. CheckPhase() queries the targets, Touch() starts
 * the hand's animation and moves to step 2, and ToStep3() retires the touched object after
 * animTime and asks for step 1 again.
 */
#include "game/interaction/guide.h"
#include "game/interaction/item_carry.h"
#include "game/interaction/trigger_activation.h"
#include "stage/physics2d/collider2d.h"

namespace wl {

STAGE_REGISTER(ItemTrigger) {
    t.Field("animTime", &ItemTrigger::animTime)
        .Field("finishCheckMsg", &ItemTrigger::finishCheckMsg)
        .Field("IsInOrderTrigger", &ItemTrigger::IsInOrderTrigger);
    t.Method("ToStep3", &ItemTrigger::ToStep3);
}

void ItemTrigger::Init() {
    ItemHandStep::Init();
    myTriggerCheck.InitWithGO(GetGameObject());
    myTriggerCheck.InTriggerEvent.AddListener(
        [this](stage::Vec3, stage::GameObject* g) { Touch(g); }, this);
}

void ItemTrigger::CheckPhase() {
    if (currentStep <= 1) myTriggerCheck.Check();
}

void ItemTrigger::Touch(stage::GameObject* g) {
    // One target per touch: another hit of the same check waits for the next round.
    if (currentStep > 1 || !g) return;
    if (Guide* guide = Guide::Instance()) guide->End();
    goods = g->GetTransform();
    SendToHand("AnimPlay");
    Act(animTime);
    // Step 2 shuts out CheckPhase() and further Touch() calls until the cycle is over.
    currentStep = 2;
    Invoke("ToStep3", animTime);
}

void ItemTrigger::SetEnable(bool value) {
    ItemHandStep::SetEnable(value);
    if (value) return;
    CancelInvoke("ToStep3");  // a dab cut short finishes nothing
    goods = nullptr;
}

void ItemTrigger::ToStep3() {
    if (!Enabled()) return;
    currentStep = 3;
    if (stage::GameObject* g = goods ? goods->GetGameObject() : nullptr) {
        MyMessage::SendIfReceived(g, "AnimPlay");
        // Removed at once rather than at the end of the frame, so a receiver of finishCheckMsg
        // that counts colliders, as ItemDrag2Trigger does, already finds this one gone.
        if (auto* box = g->GetComponent<stage::BoxCollider2D>()) stage::DestroyImmediate(box);
        if (auto* activation = g->GetComponent<TriggerActivation>())
            stage::DestroyImmediate(activation);
    }
    goods = nullptr;
    finishCheckMsg.SendMessage();
    Invoke("ToStep1", 0);
}

void ItemTrigger::Cancel() {
    // Touch() sets goods and ToStep3() clears it, so a set value means a finish is still pending.
    if (goods) CancelInvoke("ToStep3");
    NextStep();
}

}  // namespace wl
