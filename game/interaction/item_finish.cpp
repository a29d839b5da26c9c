/*
 * Turns the first trigger on a drop target into a single finish report. Start subscribes to the
 * trigger, and Finish can also be called by name with the same result.
 */
#include "game/interaction/item_finish.h"

#include "game/interaction/step_finish.h"
#include "game/interaction/trigger_activation.h"
#include "game/presentation/my_message.h"
#include "stage/core/game_object.h"
#include "stage/physics2d/collider2d.h"

namespace wl {

STAGE_REGISTER(ItemFinish) {
    t.Field("isFinish", &ItemFinish::isFinish).Field("TriggerEvent", &ItemFinish::TriggerEvent);
    t.Method("Finish", &ItemFinish::Finish);
}

void ItemFinish::Start() {
    GetGameObject()->GetOrAddComponent<TriggerActivation>()->OnTrigger.AddListener(
        [this](stage::Vec3, stage::GameObject*) { Finish(); }, this);
}

void ItemFinish::Finish() {
    if (isFinish) return;
    // Set before TriggerEvent goes out, so a listener that calls Finish again returns at once, and
    // the flag is already true when the group check below runs.
    isFinish = true;
    TriggerEvent.Invoke();
    stage::GameObject* go = GetGameObject();
    if (auto* trigger = go->GetComponent<TriggerActivation>()) stage::Destroy(trigger);
    if (auto* collider = go->GetComponent<stage::Collider2D>()) {
        collider->SetEnabled(false);  // later queries this frame must miss it
        stage::Destroy(collider);
    }
    if (auto* step = go->GetComponentInParent<StepFinish>(true)) step->FinishCheck();
    MyMessage::SendMessageOneTime(go, "Show", "", nullptr);
}

}  // namespace wl
