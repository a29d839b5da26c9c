/*
 * Moves the chapter on from one stage to the next as each game reports its end. The report methods
 * share one pattern: a Once lets the first call through, Done records the stage, and the next
 * object is started or shown. They do not check that earlier stages are done, so the order comes
 * from the callers, and stages_ keeps the order in which reports arrived. Apart from this chain,
 * Update brings the button bar back after a quiet time measured from btnViewHideTime.
 */
#include "game/chapters/chapter6/chapter_manager.h"

#include "game/chapters/chapter6/tidy_up.h"
#include "game/interaction/ui_interactive_manager.h"
#include "game/interaction/ui_step_anims.h"
#include "game/presentation/particle_manager.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/view_item_display.h"
#include "game/shell/victory_view.h"
#include "game/story/plot_dialogue_display_creater.h"
#include "stage/core/log.h"
#include "stage/core/time.h"

namespace wl {

STAGE_REGISTER(Lv6GameManager) {
    t.Field("uiView", &Lv6GameManager::uiView)
        .Field("zhengLiGameCtrl", &Lv6GameManager::zhengLiGameCtrl)
        .Field("btnPackView", &Lv6GameManager::btnPackView)
        .Field("cafeFuitPack", &Lv6GameManager::cafeFuitPack)
        .Field("guaDaoPack", &Lv6GameManager::guaDaoPack)
        .Field("guaDaoUI", &Lv6GameManager::guaDaoUI)
        .Field("maoJinUI", &Lv6GameManager::maoJinUI)
        .Field("zhenXianUI", &Lv6GameManager::zhenXianUI)
        .Field("CafeUI", &Lv6GameManager::CafeUI)
        .Field("btnViewHideTime", &Lv6GameManager::btnViewHideTime)
        .Field("cafe", &Lv6GameManager::cafe)
        .Field("shuiGuoSlot", &Lv6GameManager::shuiGuoSlot)
        .Field("shuiGuo", &Lv6GameManager::shuiGuo)
        .Field("plotEnd", &Lv6GameManager::plotEnd);
    // HideToolPanel and PlayPlotEnd are called through Invoke by these strings, so the spelling
    // must match in both places.
    t.Method("Play", &Lv6GameManager::Play)
        .Method("GuaDaoFinish", &Lv6GameManager::GuaDaoFinish)
        .Method("MaoJinFinish", &Lv6GameManager::MaoJinFinish)
        .Method("ChuangLianGameOver", &Lv6GameManager::ChuangLianGameOver)
        .Method("ZhengLiGameOver", &Lv6GameManager::ZhengLiGameOver)
        .Method("BtnPackHide", &Lv6GameManager::BtnPackHide)
        .Method("BtnPackShow", &Lv6GameManager::BtnPackShow)
        .Method("CafeGameOver", &Lv6GameManager::CafeGameOver)
        .Method("ShuiGuoGameOver", &Lv6GameManager::ShuiGuoGameOver)
        .Method("Finish", &Lv6GameManager::Finish)
        .Method("HideToolPanel", &Lv6GameManager::HideToolPanel)
        .Method("PlayPlotEnd", &Lv6GameManager::PlayPlotEnd);
}

void Lv6GameManager::Awake() {
    Record(this);
}

// The parameter shares its name with the namespace, yet stage::Log still resolves: before :: the
// compiler looks up only namespaces, types and templates.
void Lv6GameManager::Done(const char* stage) {
    stages_.emplace_back(stage);
    stage::Log::Info(std::string("Lv6: ") + stage + " done");
}

// While the bar is away: a finger down keeps it away; 2 s after the last one it is back.
void Lv6GameManager::Update() {
    if (!btnPackView || btnPackView->isShowing()) return;
    const float now = stage::Time::Now();
    // A press moves the time forward on each frame it lasts, so the wait counts from the last one:
    // with a press last seen at 10 s, the bar returns on the first frame after 12 s.
    if (press_.Held() || press_.TakeNewest())
        btnViewHideTime = now;
    else if (now - btnViewHideTime > kBtnPackDelay)
        BtnPackShow();
}

void Lv6GameManager::BtnPackHide() {
    // Stamped even if the bar is already hidden, so repeated calls prolong the wait. Without the
    // stamp an old time could let the next Update show the bar again at once.
    btnViewHideTime = stage::Time::Now();
    if (btnPackView && btnPackView->isShowing()) btnPackView->Hide();
}

void Lv6GameManager::BtnPackShow() {
    btnViewHideTime = stage::Time::Now();
    if (btnPackView && !btnPackView->isShowing()) btnPackView->Show();
}

void Lv6GameManager::Play() {
    if (uiView)
        uiView->Show();
    else
        stage::Log::Warning("Lv6GameManager: uiView is null");
}

// The latch comes before everything else, since a second PlayNext or ShowNext would skip a step.
void Lv6GameManager::GuaDaoFinish() {
    if (!scraped_.First()) return;
    Done("scrape");
    if (guaDaoPack) guaDaoPack->ShowNext();
    if (guaDaoUI) guaDaoUI->PlayNext();
}

void Lv6GameManager::MaoJinFinish() {
    if (!wiped_.First()) return;
    Done("wipe");
    if (maoJinUI) maoJinUI->PlayNext();
    if (zhenXianUI)
        zhenXianUI->Play();
    else
        stage::Log::Warning("Lv6GameManager: zhenXianUI is null");
}

void Lv6GameManager::ChuangLianGameOver() {
    if (!curtain_.First()) return;
    Done("curtain");
    if (zhengLiGameCtrl)
        zhengLiGameCtrl->Play();
    else
        stage::Log::Warning("Lv6GameManager: zhengLiGameCtrl is null");
}

void Lv6GameManager::ZhengLiGameOver() {
    if (!tidied_.First()) return;
    Done("tidy");
    if (CafeUI)
        CafeUI->Play();
    else
        stage::Log::Warning("Lv6GameManager: CafeUI is null");
}

// CafeGameCtrl::ReportOver calls this 1 s after its panel begins to hide.
void Lv6GameManager::CafeGameOver() {
    if (!cafe_.First()) return;
    Done("cafe");
    if (cafe) {
        MyUGUI::Fade(cafe.Get(), 1.0f, 0.5f);
        ParticleManager::SmallSuccessEffect(cafe.Get());
    }
    if (cafeFuitPack) cafeFuitPack->ShowNext();
}

void Lv6GameManager::ShuiGuoGameOver() {
    if (!fruit_.First()) return;
    Done("fruit");
    if (shuiGuo && shuiGuoSlot) {
        // The parent is set first because the position and scale below are local: zero and one
        // place the plate at the slot's origin at its plain size.
        shuiGuo->SetParent(shuiGuoSlot.Get(), false);
        shuiGuo->SetLocalPosition({0, 0, 0});
        shuiGuo->SetLocalScale({1, 1, 1});
        // Setting 0 at once makes the fade-in start from clear, whatever the slot's alpha was.
        MyUGUI::FadeImmediate(shuiGuoSlot.Get(), 0);
        MyUGUI::Fade(shuiGuoSlot.Get(), 1.0f, 0.5f);
        ParticleManager::SmallSuccessEffect(shuiGuo.Get());
    } else {
        stage::Log::Warning("Lv6GameManager: shuiGuo or shuiGuoSlot is null");
    }
    // Outside the branch, so the chapter still reaches its end when the plate or slot is missing.
    // The closing dialogue follows after 1.5 + 1 = 2.5 s.
    Invoke("HideToolPanel", kPanelHideDelay);
}

void Lv6GameManager::HideToolPanel() {
    if (uiView) uiView->Hide();
    Invoke("PlayPlotEnd", kPlotDelay);
}

void Lv6GameManager::PlayPlotEnd() {
    if (plotEnd) {
        plotEnd->Play();
        return;
    }
    // With no dialogue there is no end of one to call Finish, so it is called here and the victory
    // is still reached.
    stage::Log::Warning("Lv6GameManager: plotEnd is null");
    Finish();
}

void Lv6GameManager::Finish() {
    if (!finished_.First()) return;
    // The stage is recorded before the view is looked up, so StagesDone lists "victory" even when
    // there is no view to show.
    Done("victory");
    if (VictoryView* victory = VictoryView::Instance())
        victory->Victory();
    else
        stage::Log::Warning("Lv6GameManager: no victory view");
}

}  // namespace wl
