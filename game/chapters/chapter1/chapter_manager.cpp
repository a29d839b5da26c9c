/*
 * Moves chapter 1 between its large phases: tool tray, dress-up, closing dialogue and victory
 * panel. Each phase is entered by a registered method called from outside, and a counter raised on
 * the first call makes later calls do nothing. dressUpCount_ also acts as a phase flag, since
 * Update and GameViewHide leave the tray alone once it is above zero. gameUIHideTime is the shared
 * clock for bringing the tray back.
 */
#include "game/chapters/chapter1/chapter_manager.h"

#include <algorithm>

#include "game/dress_up/dress_up_screen.h"
#include "game/presentation/view_display.h"
#include "game/presentation/view_item_display.h"
#include "game/shell/scale_controller.h"
#include "game/shell/victory_view.h"
#include "game/story/plot_dialogue_display_creater.h"
#include "stage/core/log.h"
#include "stage/core/time.h"

namespace wl {

STAGE_REGISTER(Lv1GameManager) {
    t.Field("game1UIAndToolsView", &Lv1GameManager::game1UIAndToolsView)
        .Field("game1UIView", &Lv1GameManager::game1UIView)
        .Field("dressUpSystem", &Lv1GameManager::dressUpSystem)
        .Field("dressUpView", &Lv1GameManager::dressUpView)
        .Field("plotEnd", &Lv1GameManager::plotEnd)
        .Field("plotEndScale", &Lv1GameManager::plotEndScale)
        .Field("gameUIHideTime", &Lv1GameManager::gameUIHideTime);
    t.Method("GameViewHide", &Lv1GameManager::GameViewHide)
        .Method("Game1Start", &Lv1GameManager::Game1Start)
        .Method("HuanZhuangGameStart", &Lv1GameManager::HuanZhuangGameStart)
        .Method("PlotEndPlay", &Lv1GameManager::PlotEndPlay)
        .Method("PlotEndInvoke", &Lv1GameManager::PlotEndInvoke)
        .Method("Finish", &Lv1GameManager::Finish);
}

void Lv1GameManager::Awake() {
    Record(this);
}

// The tray comes back once the pointer has been let go for a moment; it stays away for
// good once the dress-up has begun.
void Lv1GameManager::Update() {
    if (!game1UIView || game1UIView->isShowing() || dressUpCount_ > 0) return;
    if (gameUIHideTime <= 0) return;  // never shown yet: Game1Start brings it
    const float now = stage::Time::Now();
    // A held or newly taken press keeps moving the hide time to now, so the delay counts from the
    // last such frame. If that frame was at 10.0 s, the tray shows on the first update later than
    // 10.5 s.
    if (press_.Held() || press_.TakeNewest()) {
        gameUIHideTime = now;
    } else if (now - gameUIHideTime > kUIShowDelay) {
        // Restarting the clock spaces out Show calls by the full delay even if isShowing() does
        // not turn true at once.
        gameUIHideTime = now;
        game1UIView->Show();
    }
}

void Lv1GameManager::GameViewHide() {
    if (!game1UIView || dressUpCount_ > 0) return;
    gameUIHideTime = stage::Time::Now();
    game1UIView->Hide();
}

void Lv1GameManager::Game1Start() {
    // Update reads 0 as "never shown", so a start at time 0 is stored as 0.001 to keep the tray's
    // return working.
    gameUIHideTime = std::max(stage::Time::Now(), 0.001f);
    if (game1UIAndToolsView) game1UIAndToolsView->Show();
    if (game1UIView)
        game1UIView->Show();
    else
        stage::Log::Warning("Lv1GameManager: game1UIView is null");
}

void Lv1GameManager::HuanZhuangGameStart() {
    if (dressUpCount_ > 0) return;
    // Raised before the tray is hidden below, so that Update does not see a hidden tray and bring
    // it back over the dress-up.
    ++dressUpCount_;
    stage::Log::Info("Lv1: dress-up");
    if (game1UIAndToolsView) game1UIAndToolsView->Hide();
    if (game1UIView) game1UIView->Hide();
    if (dressUpView) dressUpView->Show();
    if (dressUpSystem)
        dressUpSystem->Play();
    else
        stage::Log::Warning("Lv1GameManager: dressUpSystem is null");
}

void Lv1GameManager::PlotEndPlay() {
    if (plotEndCount_ > 0) return;
    ++plotEndCount_;
    stage::Log::Info("Lv1: closing dialogue");
    if (plotEndScale) plotEndScale->ToZoom();
    // The zoom gets a 0.5 s head start. PlotEndInvoke has no guard of its own and relies on
    // plotEndCount_ here to be scheduled once.
    Invoke("PlotEndInvoke", kPlotEndDelay);
}

void Lv1GameManager::PlotEndInvoke() {
    if (plotEnd)
        plotEnd->Play();
    else
        stage::Log::Warning("Lv1GameManager: plotEnd is null");
}

void Lv1GameManager::Finish() {
    if (finishCount_ > 0) return;
    // Counted before the view is looked up, so a call made without a victory view still uses up
    // the single run.
    ++finishCount_;
    if (VictoryView* victory = VictoryView::Instance())
        victory->Victory();
    else
        stage::Log::Warning("Lv1GameManager: no victory view");
}

}  // namespace wl
