/*
 * Chains the chapter's steps: the heroine is placed, the bear walks in, the magic-circle game
 * runs, the bear's pictures are exchanged and the victory panel opens. The walk leads into the
 * game by itself through a tween's end and a deferred call, while the other steps wait to be
 * called from outside. Missing scene references are mostly logged rather than treated as fatal.
 */
#include "game/chapters/chapter4/chapter_manager.h"

#include "game/chapters/chapter4/magic_circle_game.h"
#include "game/common/my_play_sound.h"
#include "game/presentation/ui_effects.h"
#include "game/shell/victory_view.h"
#include "game/story/plot_dialogue_display_creater.h"
#include "stage/core/log.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(Lv4GameManager) {
    t.Field("faZhenGame", &Lv4GameManager::faZhenGame)
        .Field("faZhenPlot", &Lv4GameManager::faZhenPlot)
        .Field("people", &Lv4GameManager::people)
        .Field("peopleSlot", &Lv4GameManager::peopleSlot)
        .Field("xiongOld", &Lv4GameManager::xiongOld)
        .Field("xiongNew", &Lv4GameManager::xiongNew)
        .Field("xiongTran", &Lv4GameManager::xiongTran)
        .Field("xiongMovePos", &Lv4GameManager::xiongMovePos);
    t.Method("Step2StandBy", &Lv4GameManager::Step2StandBy)
        .Method("Step2Start", &Lv4GameManager::Step2Start)
        .Method("PlayFaZhenGame", &Lv4GameManager::PlayFaZhenGame)
        .Method("FaZhenGameOver", &Lv4GameManager::FaZhenGameOver)
        .Method("Finish", &Lv4GameManager::Finish);
}

void Lv4GameManager::Awake() {
    Record(this);
}

// The friendly bear waits unseen until the taming.
void Lv4GameManager::Start() {
    if (xiongNew) MyUGUI::FadeImmediate(xiongNew.Get(), 0.0f);
}

void Lv4GameManager::Step2StandBy() {
    if (!people || !peopleSlot) {
        stage::Log::Warning("Lv4GameManager: no heroine or no place for her");
        return;
    }
    // Reparenting comes first because the scale and position below are local: set under the new
    // parent, they put her exactly on the slot, wherever she stood before.
    people->SetParent(peopleSlot.Get(), false);
    people->SetLocalScale({1, 1, 1});
    people->SetLocalPosition({0, 0, 0});
}

void Lv4GameManager::Step2Start() {
    if (!started_.First()) return;
    // Without a bear or a target the walk is skipped and the game opens at once, so the chapter
    // can still go on; BearArrived() then stays false.
    if (!xiongTran || !xiongMovePos) {
        stage::Log::Warning("Lv4GameManager: no bear or no place for it");
        PlayFaZhenGame();
        return;
    }
    xiongTran->SetLocalScale({0.5f, 0.5f, 1});
    stage::Tweens::Move(xiongTran.Get(), xiongMovePos->Position(), kBearWalk);
    // Move and scale both last kBearWalk, so the end of the growth also marks the end of the walk.
    // The roar comes 2 s after the start and the game at 3 s.
    stage::Tweens::Scale(xiongTran.Get(), {1, 1, 1}, kBearWalk)
        .OnComplete(
            [this] {
                bearArrived_ = true;
                MyPlaySound::Play("熊吼");
                MyUGUI::PunchRotation(xiongTran.Get());
                Invoke("PlayFaZhenGame", kGameDelay);
            },
            this);
}

// There is no guard here: a repeated call is dropped by the check at the top of
// Lv4FaZhenGame::Play.
void Lv4GameManager::PlayFaZhenGame() {
    if (faZhenGame)
        faZhenGame->Play();
    else
        stage::Log::Warning("Lv4GameManager: faZhenGame is null");
}

void Lv4GameManager::FaZhenGameOver() {
    if (gameOverCount_++ > 0) return;
    stage::Log::Info("Lv4: the bear is tamed");
    // Both fades start together and last 0.5 s, so one picture dissolves into the other; the
    // closing dialogue starts without waiting for them.
    if (xiongOld) MyUGUI::Fade(xiongOld.Get(), 0.0f, kBearChange);
    if (xiongNew) MyUGUI::Fade(xiongNew.Get(), 1.0f, kBearChange);
    MyPlaySound::Play("熊叫声");
    if (faZhenPlot)
        faZhenPlot->Play();
    else
        stage::Log::Warning("Lv4GameManager: faZhenPlot is null");
}

void Lv4GameManager::Finish() {
    if (!finished_.First()) return;
    if (VictoryView* victory = VictoryView::Instance())
        victory->Victory();
    else
        stage::Log::Warning("Lv4GameManager: no victory view");
}

}  // namespace wl
