/*
 * Moves the chapter from the treatment screen to the shoe screen, then to the closing story and
 * the victory panel. Each of the four required treatments sets its own flag and rechecks the set,
 * so their order does not matter. Step1Finish and Step2Finish each pass a one-time gate, then use
 * a delayed call by registered name to open what follows. The story is started from here and
 * returns through Finish.
 */
#include "game/chapters/chapter2/chapter_manager.h"

#include "game/chapters/chapter2/cat_ctrl.h"
#include "game/chapters/chapter2/closing_story.h"
#include "game/common/my_play_sound.h"
#include "game/interaction/ui_interactive_manager.h"
#include "game/interaction/ui_step_anims.h"
#include "game/presentation/particle_manager.h"
#include "game/presentation/view_display.h"
#include "game/presentation/view_item_display.h"
#include "game/shell/scale_controller.h"
#include "game/shell/victory_view.h"
#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(Lv2GameManager) {
    t.Field("uiView", &Lv2GameManager::uiView)
        .Field("xieZiView", &Lv2GameManager::xieZiView)
        .Field("nieZiPack", &Lv2GameManager::nieZiPack)
        .Field("zhenXianUI", &Lv2GameManager::zhenXianUI)
        .Field("plotEnd", &Lv2GameManager::plotEnd)
        .Field("dressUpFinishBtn", &Lv2GameManager::dressUpFinishBtn)
        .Field("catCtrl", &Lv2GameManager::catCtrl)
        .Field("isJianDaoFinish", &Lv2GameManager::isJianDaoFinish)
        .Field("isChunagKeTieFinish", &Lv2GameManager::isChunagKeTieFinish)
        .Field("isZhenXianFinish", &Lv2GameManager::isZhenXianFinish)
        .Field("isYanYaoShuiFinish", &Lv2GameManager::isYanYaoShuiFinish)
        .Field("plotEndScale", &Lv2GameManager::plotEndScale)
        .Field("screenCenter", &Lv2GameManager::screenCenter);
    t.Method("Play", &Lv2GameManager::Play)
        .Method("JianDaoFinish", &Lv2GameManager::JianDaoFinish)
        .Method("NieZiGameOver", &Lv2GameManager::NieZiGameOver)
        .Method("YaoShuiGameOver", &Lv2GameManager::YaoShuiGameOver)
        .Method("ChuangKeTieGameOver", &Lv2GameManager::ChuangKeTieGameOver)
        .Method("ZhenXianGameOver", &Lv2GameManager::ZhenXianGameOver)
        .Method("YanYaoShuiGameOver", &Lv2GameManager::YanYaoShuiGameOver)
        .Method("Step1Finish", &Lv2GameManager::Step1Finish)
        .Method("Step2Finish", &Lv2GameManager::Step2Finish)
        .Method("Finish", &Lv2GameManager::Finish)
        .Method("ShowShoes", &Lv2GameManager::ShowShoes)
        .Method("PlayPlotEnd", &Lv2GameManager::PlayPlotEnd);
}

void Lv2GameManager::Awake() {
    Record(this);
}

void Lv2GameManager::Play() {
    if (uiView)
        uiView->Show();
    else
        stage::Log::Warning("Lv2GameManager: uiView is null");
}

void Lv2GameManager::JianDaoFinish() {
    // The scissors' success effect and sound are played here; the other three required treatments
    // just record their end in this class.
    if (screenCenter) ParticleManager::Success(screenCenter.Get());
    MyPlaySound::SmallSuccess();
    isJianDaoFinish = true;
    CheckStep1();
}

void Lv2GameManager::NieZiGameOver() {
    // Sets no flag and makes no check: this tool advances the pack but does not count toward the
    // step. YaoShuiGameOver works the same way.
    if (nieZiPack) nieZiPack->ShowNext();
}

void Lv2GameManager::YaoShuiGameOver() {
    if (nieZiPack) nieZiPack->ShowNext();
}

void Lv2GameManager::ChuangKeTieGameOver() {
    isChunagKeTieFinish = true;
    CheckStep1();
}

void Lv2GameManager::ZhenXianGameOver() {
    // Runs on each report, ahead of the one-time gate, so a repeated report moves this UI on
    // again.
    if (zhenXianUI) zhenXianUI->PlayNext();
    isZhenXianFinish = true;
    CheckStep1();
}

void Lv2GameManager::YanYaoShuiGameOver() {
    isYanYaoShuiFinish = true;
    CheckStep1();
}

// The flags are registered fields too, so a value set through them counts just like a report.
bool Lv2GameManager::AllTreated() const {
    return isJianDaoFinish && isChunagKeTieFinish && isZhenXianFinish && isYanYaoShuiFinish;
}

void Lv2GameManager::CheckStep1() {
    // With three flags set, the fourth report gets through here. Any repeated report after that
    // gets through as well, and is stopped by step1_ in Step1Finish.
    if (AllTreated()) Step1Finish();
}

// A treatment that reports twice must not bring the shoe screen twice.
void Lv2GameManager::Step1Finish() {
    // The gate does not look at the flags: a direct call by name finishes the step even with
    // treatments open, and uses up the one pass.
    if (!step1_.First()) return;
    stage::Log::Info("Lv2: treatments done");
    if (catCtrl) catCtrl->ShowSmile();
    if (uiView) uiView->Hide();
    // The cat's fades take 0.5 s, so the 1.5 s delay leaves the finished smile about a second
    // before the shoes appear.
    Invoke("ShowShoes", kShoeScreenDelay);
}

void Lv2GameManager::ShowShoes() {
    if (xieZiView) xieZiView->Show();
}

// The finish button pressed twice plays the closing story once.
void Lv2GameManager::Step2Finish() {
    // Taken before anything else, so a second press neither zooms again nor queues another
    // PlayPlotEnd.
    if (!step2_.First()) return;
    stage::Log::Info("Lv2: shoes done");
    if (plotEndScale) plotEndScale->ToZoom();
    if (xieZiView) xieZiView->Hide();
    if (dressUpFinishBtn) dressUpFinishBtn->Hide();
    // The shoe screen and its button are told to hide first, and the story starts 1 s later.
    Invoke("PlayPlotEnd", kPlotEndDelay);
}

void Lv2GameManager::PlayPlotEnd() {
    if (plotEnd)
        plotEnd->Play();
    else
        stage::Log::Warning("Lv2GameManager: plotEnd is null");
}

void Lv2GameManager::Finish() {
    // Reached from Lv2PlotDisplay::Finish. There is no one-time gate here, so each call asks for
    // the victory panel again.
    if (VictoryView* victory = VictoryView::Instance())
        victory->Victory();
    else
        stage::Log::Warning("Lv2GameManager: no victory view");
}

}  // namespace wl
