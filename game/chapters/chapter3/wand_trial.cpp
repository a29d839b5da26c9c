/*
 * Opens the wand panel with its drag game and, on the first Finish, stops that game, hides the
 * panel and reports to the chapter manager.
 */
#include "game/chapters/chapter3/wand_trial.h"

#include "game/chapters/chapter3/chapter_manager.h"
#include "game/interaction/trigger_effects.h"
#include "game/presentation/panel_switch.h"
#include "game/presentation/view_item_display.h"

namespace wl {

STAGE_REGISTER(Lv3MagicWandGameCtrl) {
    t.Method("Play", &Lv3MagicWandGameCtrl::Play).Method("Finish", &Lv3MagicWandGameCtrl::Finish);
}

void Lv3MagicWandGameCtrl::Play() {
    ShowPanel(GetGameObject());
    // The drag game is looked up on the panel's own object; without one the panel still opens.
    if (auto* game = GetGameObject()->GetComponent<RepeatedlyDragItemToChange>()) game->Play();
}

void Lv3MagicWandGameCtrl::Finish() {
    if (finishCount_++ > 0) return;
    if (auto* game = GetGameObject()->GetComponent<RepeatedlyDragItemToChange>()) game->AnimStop();
    HidePanel(GetGameObject());
    Lv3GameManager::Instance()->MagicWandGameOver();
}

}  // namespace wl
