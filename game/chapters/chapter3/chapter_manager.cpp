/*
 * Drives the chapter as a relay: a trial reports its end, the manager moves on the sequence that
 * opened it, rewards the heroine and, mostly after timed score steps, starts the next sequence.
 * The waits are Invoke calls by method name, tuned to the fades they follow. The counters in
 * reports_ let a report through once, so a repeated end cannot start a second chain of timers.
 * References left empty in the scene are skipped or logged, and the timers run on without them.
 */
#include "game/chapters/chapter3/chapter_manager.h"

#include "game/chapters/chapter3/heroine.h"
#include "game/common/my_play_sound.h"
#include "game/interaction/ui_interactive_manager.h"
#include "game/presentation/particle_manager.h"
#include "game/presentation/scoreboard.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/view_display.h"
#include "game/presentation/view_item_display.h"
#include "game/shell/victory_view.h"
#include "game/story/plot_dialogue_display_creater.h"
#include "stage/core/log.h"
#include "stage/render/particle_system.h"
#include "stage/tween/shortcuts.h"

namespace wl {

// Scene data and Invoke reach fields and methods through these strings, so renaming a member means
// changing its string here and wherever it is used.
STAGE_REGISTER(Lv3GameManager) {
    t.Field("UIView", &Lv3GameManager::UIView)
        .Field("UIView2", &Lv3GameManager::UIView2)
        .Field("moFaBangUI", &Lv3GameManager::moFaBangUI)
        .Field("shuijingQiuUI", &Lv3GameManager::shuijingQiuUI)
        .Field("kaPaiUI", &Lv3GameManager::kaPaiUI)
        .Field("HeiPaoUI", &Lv3GameManager::HeiPaoUI)
        .Field("peopleCtrl", &Lv3GameManager::peopleCtrl)
        .Field("peoplePos", &Lv3GameManager::peoplePos)
        .Field("peoplePos2", &Lv3GameManager::peoplePos2)
        .Field("scoreboardItem1", &Lv3GameManager::scoreboardItem1)
        .Field("scoreboardItem2", &Lv3GameManager::scoreboardItem2)
        .Field("scoreboardItem3", &Lv3GameManager::scoreboardItem3)
        .Field("scoreboardView", &Lv3GameManager::scoreboardView)
        .Field("plot_xiaoZhang", &Lv3GameManager::plot_xiaoZhang)
        .Field("plot_end", &Lv3GameManager::plot_end)
        .Field("plotStart", &Lv3GameManager::plotStart)
        .Field("plot2", &Lv3GameManager::plot2)
        .Field("plotStartSmoke", &Lv3GameManager::plotStartSmoke)
        .Field("peopleInGame", &Lv3GameManager::peopleInGame)
        .Field("xiaoZhang", &Lv3GameManager::xiaoZhang);
    t.Method("PlotStartPlay", &Lv3GameManager::PlotStartPlay)
        .Method("PlotStartEnd", &Lv3GameManager::PlotStartEnd)
        .Method("Play", &Lv3GameManager::Play)
        .Method("MagicWandGameOver", &Lv3GameManager::MagicWandGameOver)
        .Method("BallGameOver", &Lv3GameManager::BallGameOver)
        .Method("CardGameOver", &Lv3GameManager::CardGameOver)
        .Method("HeiPaoGameOver", &Lv3GameManager::HeiPaoGameOver)
        .Method("ShowPlot", &Lv3GameManager::ShowPlot)
        .Method("ShowView2", &Lv3GameManager::ShowView2)
        .Method("HideView2", &Lv3GameManager::HideView2)
        .Method("JuanZhouGameOver", &Lv3GameManager::JuanZhouGameOver)
        .Method("Finish", &Lv3GameManager::Finish)
        .Method("PlayPlotStart", &Lv3GameManager::PlayPlotStart)
        .Method("PlayPlot2", &Lv3GameManager::PlayPlot2)
        .Method("Score1Invoke", &Lv3GameManager::Score1Invoke)
        .Method("Cheer1Invoke", &Lv3GameManager::Cheer1Invoke)
        .Method("Score2Invoke", &Lv3GameManager::Score2Invoke)
        .Method("Cheer2Invoke", &Lv3GameManager::Cheer2Invoke)
        .Method("Score3Invoke", &Lv3GameManager::Score3Invoke)
        .Method("Cheer3Invoke", &Lv3GameManager::Cheer3Invoke)
        .Method("PlayXiaoZhang", &Lv3GameManager::PlayXiaoZhang)
        .Method("PlayPlotEnd", &Lv3GameManager::PlayPlotEnd);
}

namespace {
// The values index reports_, so their number must equal kReports and their order must match the
// one given at Received().
enum Report { kWand, kBalls, kCards, kRobe, kScroll, kFinish };

// A missing dialogue only leaves a warning. The steps that follow a dialogue are set off by its
// end, so the warning marks the place where the chapter stops.
void PlayDialogue(const stage::Ref<PlotDialogueDisplayCreater>& plot, const char* name) {
    if (plot)
        plot->Play();
    else
        stage::Log::Warning(std::string("Lv3GameManager: no dialogue ") + name);
}
}  // namespace

void Lv3GameManager::Awake() {
    Record(this);
}

// The post-increment returns the old count: the first report sees 0 and is taken, the second sees
// 1 and is refused, yet both are counted. The index is not checked here, so callers pass Report
// values only.
bool Lv3GameManager::Take(int report) {
    return reports_[report]++ == 0;
}

void Lv3GameManager::StartSequence(const stage::Ref<UIInteractiveManager>& sequence, const char* name) {
    if (sequence)
        sequence->Play();
    else
        stage::Log::Warning(std::string("Lv3GameManager: no sequence ") + name);
}

// A sequence that is missing or not playing is left alone, so a trial started outside its sequence
// can still report its end.
void Lv3GameManager::Advance(const stage::Ref<UIInteractiveManager>& sequence) {
    if (sequence && sequence->isPlaying()) sequence->PlayNext();
}

// ---- The opening --------------------------------------------------------------------------

void Lv3GameManager::PlotStartPlay() {
    // The smoke gets a head start of kPlotDelay before the dialogue appears.
    if (plotStartSmoke) plotStartSmoke->Play();
    Invoke("PlayPlotStart", kPlotDelay);
}

void Lv3GameManager::PlayPlotStart() { PlayDialogue(plotStart, "plotStart"); }

void Lv3GameManager::PlotStartEnd() {
    if (plotStartSmoke) plotStartSmoke->Play();
    Invoke("PlayPlot2", kPlotDelay);
}

void Lv3GameManager::PlayPlot2() { PlayDialogue(plot2, "plot2"); }

void Lv3GameManager::Play() {
    // Play has its own flag because it is not one of the counted reports; a second call would
    // restart the wand sequence.
    if (opened_) return;
    opened_ = true;
    if (peopleInGame) MyUGUI::FadeImmediate(peopleInGame.Get(), 1.0f);
    MyPlaySound::Play("chuxian");
    if (UIView) UIView->Show();
    StartSequence(moFaBangUI, "moFaBangUI");
}

// ---- The four trials ----------------------------------------------------------------------

void Lv3GameManager::MagicWandGameOver() {
    if (!Take(kWand)) return;
    if (peopleCtrl) peopleCtrl->ShowMagicWand();
    // The finished sequence is moved on before the next one starts.
    Advance(moFaBangUI);
    StartSequence(shuijingQiuUI, "shuijingQiuUI");
}

// An empty item skips the roll only. The cheer is on a separate timer in the callers, so the
// contest goes on without a digit.
void Lv3GameManager::RollScore(const stage::Ref<ScoreboardItem>& item) {
    if (!item) return;
    MyUGUI::Fade(item->GetTransform(), 1.0f, 0.1f);
    item->ToNum(kScore);
}

// The effect needs the item as its place, but the cheer sound plays either way.
void Lv3GameManager::Cheer(const stage::Ref<ScoreboardItem>& item) {
    if (item) ParticleManager::SmallSuccess(item->GetTransform());
    MyPlaySound::PlayDef(SoundName::Cheer);
}

void Lv3GameManager::BallGameOver() {
    // The check comes before everything else because Score1Invoke is called directly below and
    // sets the timer that leads to the card trick.
    if (!Take(kBalls)) return;
    Advance(shuijingQiuUI);
    if (peopleCtrl) peopleCtrl->ShowQiu();
    MyPlaySound::SmallSuccess();
    Score1Invoke();
}

void Lv3GameManager::Score1Invoke() {
    // The board is opened for the first score only and stays up for the other two, until ShowPlot
    // hides it.
    if (scoreboardView) scoreboardView->Show();
    RollScore(scoreboardItem1);
    // The three seconds leave the digit time to roll before the cheer, and the cheer in turn
    // starts the next trial.
    Invoke("Cheer1Invoke", 3);
}

void Lv3GameManager::Cheer1Invoke() {
    Cheer(scoreboardItem1);
    StartSequence(kaPaiUI, "kaPaiUI");
}

void Lv3GameManager::CardGameOver() {
    if (!Take(kCards)) return;
    Advance(kaPaiUI);
    if (peopleCtrl && peoplePos) {
        stage::Transform* people = peopleCtrl->GetTransform();
        // The card trick had put her under its own panel, so she is moved to peoplePos before the
        // smoke brings her back.
        people->SetParent(peoplePos.Get(), false);
        people->SetLocalPosition({0, 0, 0});
        peopleCtrl->SmokeShow();
    }
    // SmokeShow starts her fade after 1 s and it lasts 0.2 s, so she is visible at 1.2 s, before
    // the second digit rolls at 2 s.
    Invoke("Score2Invoke", 2);
}

void Lv3GameManager::Score2Invoke() {
    RollScore(scoreboardItem2);
    Invoke("Cheer2Invoke", 3);
}

void Lv3GameManager::Cheer2Invoke() {
    Cheer(scoreboardItem2);
    StartSequence(HeiPaoUI, "HeiPaoUI");
}

void Lv3GameManager::HeiPaoGameOver() {
    if (!Take(kRobe)) return;
    Advance(HeiPaoUI);
    if (peopleCtrl) peopleCtrl->PlayFaZhen();
    // PlayFaZhen fades her out and back in, with the last fade starting at 2 s and lasting 1.5 s.
    // The wait of 3.5 s lets the digit roll just as she is fully back.
    Invoke("Score3Invoke", 3.5f);
}

void Lv3GameManager::Score3Invoke() {
    RollScore(scoreboardItem3);
    Invoke("Cheer3Invoke", 3);
    // Both timers count from here, so the third cheer gets one second before the stage closes.
    // Counted from HeiPaoGameOver, ShowPlot comes at 3.5 + 4 = 7.5 s.
    Invoke("ShowPlot", 4);
}

void Lv3GameManager::Cheer3Invoke() { Cheer(scoreboardItem3); }

// ---- The headmaster and the scroll --------------------------------------------------------

void Lv3GameManager::ShowPlot() {
    if (UIView) UIView->Hide();
    if (scoreboardView) scoreboardView->Hide();
    // He starts to appear at 0.6 s and is fully there at 1.2 s, ahead of the dialogue at 1.5 s.
    if (xiaoZhang) MyUGUI::Fade(xiaoZhang.Get(), 1.0f, 0.6f).SetDelay(0.6f);
    Invoke("PlayXiaoZhang", 1.5f);
}

void Lv3GameManager::PlayXiaoZhang() {
    // She keeps her parent and is only moved; the target is read once, now. The dialogue does not
    // wait for the 0.5 s walk.
    if (peopleCtrl && peoplePos2)
        stage::Tweens::Move(peopleCtrl->GetTransform(), peoplePos2->Position(), 0.5f);
    PlayDialogue(plot_xiaoZhang, "plot_xiaoZhang");
}

void Lv3GameManager::ShowView2() {
    MyPlaySound::Play("daojuchuxian");
    if (UIView2) UIView2->Show();
}

void Lv3GameManager::HideView2() {
    // The view vanishes at once, without a fade that would show through the scroll opening in its
    // place.
    if (UIView2) MyUGUI::FadeImmediate(UIView2->GetTransform(), 0.0f);
}

void Lv3GameManager::JuanZhouGameOver() {
    if (!Take(kScroll)) return;
    if (peopleCtrl) peopleCtrl->ShowJuanZhou();
    if (peopleCtrl) ParticleManager::SmallSuccess(peopleCtrl->GetTransform());
    MyPlaySound::PlayDef(SoundName::Cheer);
    // The short wait lets the scroll and the cheer register before the last dialogue begins.
    Invoke("PlayPlotEnd", 0.5f);
}

void Lv3GameManager::PlayPlotEnd() { PlayDialogue(plot_end, "plot_end"); }

void Lv3GameManager::Finish() {
    // The report is used up even when no victory view exists, so a later call does not try again.
    if (!Take(kFinish)) return;
    if (VictoryView* victory = VictoryView::Instance())
        victory->Victory();
    else
        stage::Log::Warning("Lv3GameManager: no victory view");
}

}  // namespace wl
