#include "game/chapters/chapter7/chapter_manager.h"

#include "game/common/my_play_sound.h"
#include "game/interaction/ui_interactive_manager.h"
#include "game/presentation/particle_manager.h"
#include "game/presentation/view_item_display.h"
#include "game/shell/victory_view.h"
#include "game/story/plot_dialogue_display_creater.h"
#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(Lv7GameManager) {
    t.Field("gameView", &Lv7GameManager::gameView)
        .Field("firstGame", &Lv7GameManager::firstGame)
        .Field("plotEnd", &Lv7GameManager::plotEnd)
        .Field("screenCenter", &Lv7GameManager::screenCenter);
    t.Method("Play", &Lv7GameManager::Play)
        .Method("GameOver", &Lv7GameManager::GameOver)
        .Method("Finish", &Lv7GameManager::Finish);
}

void Lv7GameManager::Awake() {
    Record(this);
}

void Lv7GameManager::Play() {
    if (gameView) gameView->Show();
    if (firstGame)
        firstGame->Play();
    else
        stage::Log::Warning("Lv7GameManager: firstGame is null");
}

void Lv7GameManager::GameOver() {
    if (gameOverCount_++ > 0) return;
    stage::Log::Info("Lv7: first game done");
    if (screenCenter) ParticleManager::Success(screenCenter.Get());
    MyPlaySound::SmallSuccess();
    if (plotEnd)
        plotEnd->Play();
    else
        stage::Log::Warning("Lv7GameManager: plotEnd is null");
}

void Lv7GameManager::Finish() {
    if (VictoryView* victory = VictoryView::Instance())
        victory->Victory();
    else
        stage::Log::Warning("Lv7GameManager: no victory view");
}

}  // namespace wl
