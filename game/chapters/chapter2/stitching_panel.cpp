/*
 * Opens and closes the stitching panel and passes the result on. The needle's progress events only
 * clear the wound pictures; the end comes through a separate call to Finish.
 */
#include "game/chapters/chapter2/stitching_panel.h"

#include "game/chapters/chapter2/cat_ctrl.h"
#include "game/chapters/chapter2/chapter_manager.h"
#include "game/interaction/item_watchers.h"
#include "game/presentation/view_display.h"
#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(FengHeGameCtrl) {
    t.Field("catCtrl", &FengHeGameCtrl::catCtrl)
        .Field("itemDrag2Trigger", &FengHeGameCtrl::itemDrag2Trigger)
        .Field("shangKouDisplay", &FengHeGameCtrl::shangKouDisplay);
    t.Method("Play", &FengHeGameCtrl::Play).Method("Finish", &FengHeGameCtrl::Finish);
}

void FengHeGameCtrl::Start() {
    if (!itemDrag2Trigger) {
        stage::Log::Warning("FengHeGameCtrl: " + GetGameObject()->Path() + " has no needle");
        return;
    }
    // The completion value is ignored, so a change in either direction hides the pictures.
    itemDrag2Trigger->CompletionChangeEvent.AddListener(
        [this](float) { shangKouDisplay.HideAllImmediate(); }, this);
}

void FengHeGameCtrl::Play() {
    if (auto* view = GetGameObject()->GetComponent<ViewDisplay>()) view->Show();
}

// Sewn once: a second finish leaves the cat and the manager alone.
void FengHeGameCtrl::Finish() {
    if (!finished_.First()) return;
    // The panel is told to close before the cat shows its stitches, and the manager hears last.
    if (auto* view = GetGameObject()->GetComponent<ViewDisplay>()) view->Hide();
    if (catCtrl) catCtrl->ShowXian();
    Lv2GameManager::Instance()->ZhenXianGameOver();
}

}  // namespace wl
