/*
 * Carries chapter 7 from the end of the opening dialogue to the victory panel. Most steps start
 * something that plays on its own, and the end of that play calls the next method. Where the part
 * to play is not bound, Black1Play, Game1Finish and Victory go straight to a following step. The
 * ways with and without the preview meet in ShowVictoryPanel, which acts once.
 */
#include "game/chapters/chapter7/chapter_manager.h"

#include "game/chapters/chapter7/find_item_game.h"
#include "game/common/my_delay_invoke.h"
#include "game/presentation/screen_transitions.h"
#include "game/presentation/typed_lines.h"
#include "game/presentation/view_item_display.h"
#include "game/shell/victory_view.h"
#include "game/story/plot_dialogue_display_creater.h"
#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(Lv7GameManager) {
    t.Field("plot1", &Lv7GameManager::plot1)
        .Field("black1", &Lv7GameManager::black1)
        .Field("yuGaoBlack", &Lv7GameManager::yuGaoBlack)
        .Field("text1", &Lv7GameManager::text1)
        .Field("text2", &Lv7GameManager::text2)
        .Field("text3", &Lv7GameManager::text3)
        .Field("text4", &Lv7GameManager::text4)
        .Field("preview", &Lv7GameManager::preview)
        .Field("gameView", &Lv7GameManager::gameView)
        .Field("findGame", &Lv7GameManager::findGame);
    t.Method("Black1Play", &Lv7GameManager::Black1Play)
        .Method("Play", &Lv7GameManager::Play)
        .Method("Game1Finish", &Lv7GameManager::Game1Finish)
        .Method("Victory", &Lv7GameManager::Victory)
        .Method("YuGaoShow", &Lv7GameManager::YuGaoShow)
        .Method("YuGaoPlay", &Lv7GameManager::YuGaoPlay);
}

void Lv7GameManager::Awake() { Record(this); }

void Lv7GameManager::Black1Play() {
    if (black1)
        black1->Play();
    else
        Play();
}

void Lv7GameManager::Play() {
    if (!played_.First()) return;
    if (gameView) gameView->Show();
    if (findGame)
        findGame->Play();
    else
        stage::Log::Warning("Lv7GameManager: findGame is null");
}

void Lv7GameManager::Game1Finish() {
    // A counter rather than a Once, because Game1FinishCount tells how many times the end was
    // reported; repeats are counted and do nothing else.
    if (game1Finish_++ > 0) return;
    stage::Log::Info("Lv7: the closing dialogue");
    if (!plot1) {
        stage::Log::Warning("Lv7GameManager: plot1 is null");
        Victory();
        return;
    }
    plot1->Play();
    plot1->finMsg = MyMessage(GetGameObject(), "Victory", this);
}

void Lv7GameManager::Victory() {
    // The preview opens at most once: a second call finds preview_ done and goes to the panel, as
    // does a scene without yuGaoBlack.
    if (yuGaoBlack && !preview_.Done())
        YuGaoShow();
    else
        ShowVictoryPanel();
}

void Lv7GameManager::YuGaoShow() {
    if (!preview_.First() || !yuGaoBlack) return;
    yuGaoBlack->Play();
}

void Lv7GameManager::YuGaoPlay() {
    if (preview) {
        // Lines already in the list are kept; text1 to text4 only fill an empty one.
        if (preview->lines.empty()) preview->lines = {text1, text2, text3, text4};
        preview->Play();
    } else {
        stage::Typewriter* lines[] = {text1.Get(), text2.Get(), text3.Get(), text4.Get()};
        // Line k starts k seconds from now: 0, 1, 2 and 3 s. A missing line leaves its second
        // empty and does not pull the later ones forward.
        for (int k = 0; k < 4; ++k)
            if (stage::Typewriter* line = lines[k])
                MyDelayInvoke::Run(float(k), [line = stage::Ref<stage::Typewriter>(line)] {
                    if (line) line->Play();
                }, this);
    }
    // Counted from the start of the typing, not its end: when the lines are timed by the loop
    // above, the fourth starts at 3 s and has 2 s before the panel.
    MyDelayInvoke::Run(kVictoryAfterTyping, [this] { ShowVictoryPanel(); }, this);
}

void Lv7GameManager::ShowVictoryPanel() {
    // Victory can arrive here while the delayed call from YuGaoPlay is still pending; the first to
    // come shows the panel and the other is ignored.
    if (!victoryShown_.First()) return;
    if (VictoryView* victory = VictoryView::Instance())
        victory->Victory();
    else
        stage::Log::Warning("Lv7GameManager: no victory view");
}

}  // namespace wl
