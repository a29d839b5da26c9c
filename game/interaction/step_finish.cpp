/*
 * Decides whether a group is done by rescanning, on each report, the list gathered at start, so
 * there is no running count to keep in step.
 */
#include "game/interaction/step_finish.h"

#include "game/common/my_play_sound.h"
#include "game/interaction/item_finish.h"
#include "stage/core/game_object.h"

namespace wl {

STAGE_REGISTER(StepFinish) {
    t.Field("items", &StepFinish::items).Field("finishMessage", &StepFinish::finishMessage);
    t.Method("FinishCheck", &StepFinish::FinishCheck);
}

void StepFinish::Start() {
    items.clear();
    for (ItemFinish* item : GetGameObject()->GetComponentsInChildren<ItemFinish>(true))
        items.emplace_back(item);
}

void StepFinish::FinishCheck() {
    // Null entries are skipped, so an empty list counts as finished.
    for (const auto& item : items)
        if (item && !item->isFinish) return;
    MyPlaySound::Play("hecai");
    finishMessage.SendMessage();
}

}  // namespace wl
