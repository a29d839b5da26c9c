#include "game/interaction/item_finish.h"

#include "game/presentation/my_message.h"
#include "game/shell/step_finish.h"
#include "stage/core/game_object.h"
#include "stage/physics2d/collider2d.h"

namespace wl {

STAGE_REGISTER(ItemFinish) {
    t.Field("isFinish", &ItemFinish::isFinish).Field("TriggerEvent", &ItemFinish::TriggerEvent);
    t.Method("Finish", &ItemFinish::Finish);
}

void ItemFinish::Finish() {
    isFinish = true;
    TriggerEvent.Invoke();
    stage::GameObject* go = GetGameObject();
    for (const auto& c : go->Components())
        if (c->Type().name == "TriggerActivation") stage::Destroy(c.get());
    if (auto* collider = go->GetComponent<stage::Collider2D>()) stage::Destroy(collider);
    if (auto* step = go->GetComponentInParent<StepFinish>(true)) step->FinishCheck();
    MyMessage::SendMessageOneTime(go, "Show", "", nullptr);
}

}  // namespace wl
