#include "game/chapters/chapter3/chapter_manager.h"

#include "game/common/my_play_sound.h"
#include "game/interaction/ui_interactive_manager.h"
#include "game/presentation/particle_manager.h"
#include "game/presentation/view_item_display.h"
#include "game/shell/victory_view.h"
#include "game/story/plot_dialogue_display_creater.h"
#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(Lv3GameManager) {
    t.Field("gameView", &Lv3GameManager::gameView)
        .Field("firstGame", &Lv3GameManager::firstGame)
        .Field("plotEnd", &Lv3GameManager::plotEnd)
        .Field("screenCenter", &Lv3GameManager::screenCenter);
    t.Method("Play", &Lv3GameManager::Play)
        .Method("GameOver", &Lv3GameManager::GameOver)
        .Method("Finish", &Lv3GameManager::Finish);
}

void Lv3GameManager::Awake() {
    Record(this);
}

void Lv3GameManager::Play() {
    if (gameView) gameView->Show();
    if (firstGame)
        firstGame->Play();
    else
        stage::Log::Warning("Lv3GameManager: firstGame is null");
}

void Lv3GameManager::GameOver() {
    if (gameOverCount_++ > 0) return;
    stage::Log::Info("Lv3: first game done");
    if (screenCenter) ParticleManager::Success(screenCenter.Get());
    MyPlaySound::SmallSuccess();
    if (plotEnd)
        plotEnd->Play();
    else
        stage::Log::Warning("Lv3GameManager: plotEnd is null");
}

void Lv3GameManager::Finish() {
    if (VictoryView* victory = VictoryView::Instance())
        victory->Victory();
    else
        stage::Log::Warning("Lv3GameManager: no victory view");
}

}  // namespace wl
