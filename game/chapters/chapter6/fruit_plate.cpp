/*
 * Opens the fruit puzzle on its panel and reports its end to the chapter's manager. Play and
 * Finish are the two ends of one run, and Finish has no effect until Play has been called.
 */
#include "game/chapters/chapter6/fruit_plate.h"

#include "game/chapters/chapter6/chapter_manager.h"
#include "game/presentation/view_item_display.h"
#include "game/puzzle/puzzle_ctrl.h"
#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(Lv6ShuiGuoGameCtrl) {
    t.Method("Play", &Lv6ShuiGuoGameCtrl::Play).Method("Finish", &Lv6ShuiGuoGameCtrl::Finish);
}

void Lv6ShuiGuoGameCtrl::Play() {
    if (!played_.First()) return;
    // The panel is optional: without a ViewItemDisplay on this object the puzzle still starts.
    if (auto* panel = GetComponent<ViewItemDisplay>()) panel->Show();
    if (auto* puzzle = GetGameObject()->GetComponentInChildren<PuzzleCtrl>())
        puzzle->Play();
    else
        stage::Log::Warning("Lv6ShuiGuoGameCtrl: no puzzle under " + Name());
}

// Only a puzzle that was started can end: a stray report before Play is ignored.
void Lv6ShuiGuoGameCtrl::Finish() {
    if (!played_.Done() || !finished_.First()) return;
    if (auto* panel = GetComponent<ViewItemDisplay>()) panel->Hide();
    if (Lv6GameManager::HasInstance()) Lv6GameManager::Instance()->ShuiGuoGameOver();
}

}  // namespace wl
