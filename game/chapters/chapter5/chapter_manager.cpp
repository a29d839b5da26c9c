/*
 * Provides the chapter's steps as separate operations called by name, with no stored progress or
 * guard against repeated calls. Drag games and dialogues start through two small helpers that log
 * a missing reference, and waits between steps are fixed delays counted from the call. The
 * heroine's component keeps her flower and badge invisible until each is shown.
 */
#include "game/chapters/chapter5/chapter_manager.h"

#include "game/chapters/chapter5/bird_ctrl.h"
#include "game/chapters/chapter5/prize_wheel.h"
#include "game/common/my_delay_invoke.h"
#include "game/interaction/trigger_effects.h"
#include "game/presentation/particle_manager.h"
#include "game/presentation/show_effects.h"
#include "game/presentation/ui_effects.h"
#include "game/shell/victory_view.h"
#include "game/story/plot_dialogue_display_creater.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(Lv5GameManager) {
    t.Field("people", &Lv5GameManager::people)
        .Field("peopleSlotInOldScene", &Lv5GameManager::peopleSlotInOldScene)
        .Field("peopleSlotInNewScene", &Lv5GameManager::peopleSlotInNewScene)
        .Field("yuanZhang", &Lv5GameManager::yuanZhang)
        .Field("plot1", &Lv5GameManager::plot1)
        .Field("plot2", &Lv5GameManager::plot2)
        .Field("plot3", &Lv5GameManager::plot3)
        .Field("plot4", &Lv5GameManager::plot4)
        .Field("huaGame", &Lv5GameManager::huaGame)
        .Field("huiZhangGame", &Lv5GameManager::huiZhangGame)
        .Field("zhuanPanGameCtrl", &Lv5GameManager::zhuanPanGameCtrl)
        .Field("bird", &Lv5GameManager::bird);
    t.Method("HuaGameStart", &Lv5GameManager::HuaGameStart)
        .Method("HuiZhangGameStart", &Lv5GameManager::HuiZhangGameStart)
        .Method("ZhuanPanGameStart", &Lv5GameManager::ZhuanPanGameStart)
        .Method("YuanZhangHide", &Lv5GameManager::YuanZhangHide)
        .Method("YuanZhangShow", &Lv5GameManager::YuanZhangShow)
        .Method("BeforeSceneChange", &Lv5GameManager::BeforeSceneChange)
        .Method("AfterSceneChange", &Lv5GameManager::AfterSceneChange)
        .Method("ZhuanPanGameOver", &Lv5GameManager::ZhuanPanGameOver)
        .Method("Finish", &Lv5GameManager::Finish);
}

STAGE_REGISTER(Lv5PeopleCtrl) {
    t.Field("hua", &Lv5PeopleCtrl::hua).Field("huiZhang", &Lv5PeopleCtrl::huiZhang);
    // Callers by name must use exactly the spelling registered here, so a change to it has to be
    // made on their side too.
    t.Method("ShowHua", &Lv5PeopleCtrl::ShowHua).Method("ShwHuiZhang", &Lv5PeopleCtrl::ShwHuiZhang);
}

void Lv5GameManager::Awake() {
    Record(this);
}

// Shared by the flower and badge games. The game starts together with its fade, so it is already
// running during the half second in which it becomes visible.
void Lv5GameManager::StartGame(RepeatedlyDragItemToChange* game) {
    if (!game) {
        stage::Log::Warning("Lv5GameManager: a drag game is missing");
        return;
    }
    MyUGUI::Fade(game->GetGameObject(), 1.0f, kFade);
    game->Play();
}

void Lv5GameManager::PlayPlot(const stage::Ref<PlotDialogueDisplayCreater>& plot, const char* name) {
    if (plot)
        plot->Play();
    else
        stage::Log::Warning(std::string("Lv5GameManager: ") + name + " is missing");
}

void Lv5GameManager::HuaGameStart() {
    StartGame(huaGame.Get());
}

void Lv5GameManager::HuiZhangGameStart() {
    StartGame(huiZhangGame.Get());
}

void Lv5GameManager::YuanZhangHide() {
    if (yuanZhang) yuanZhang->SmokeHide();
}

void Lv5GameManager::YuanZhangShow() {
    if (yuanZhang) yuanZhang->SmokeShow();
}

void Lv5GameManager::BeforeSceneChange() {
    // Both ends are checked before anything changes, so a missing reference leaves her where she
    // was instead of half moved.
    if (!people || !peopleSlotInNewScene) return;
    // Position and scale are reset after the reparenting because they are local: zero and one then
    // mean exactly on the new slot, at its scale.
    people->GetGameObject()->SetParent(peopleSlotInNewScene->GetGameObject(), false);
    people->SetLocalPosition({0, 0, 0});
    people->SetLocalScale({1, 1, 1});
}

void Lv5GameManager::AfterSceneChange() {
    YuanZhangShow();
    // The dialogue waits 2 s from the start of the principal's smoke entrance, not from its end.
    MyDelayInvoke::Run(kPlot2Delay, [this] { PlayPlot(plot2, "plot2"); }, this);
}

void Lv5GameManager::ZhuanPanGameStart() {
    YuanZhangHide();
    // The principal's exit starts first and the wheel opens 2 s later; a missing wheel is noticed
    // only then, because the reference is tested inside the delayed call.
    MyDelayInvoke::Run(
        kWheelDelay,
        [this] {
            if (zhuanPanGameCtrl)
                zhuanPanGameCtrl->Play();
            else
                stage::Log::Warning("Lv5GameManager: zhuanPanGameCtrl is missing");
        },
        this);
}

void Lv5GameManager::ZhuanPanGameOver() {
    if (bird) {
        MyUGUI::Fade(bird->GetGameObject(), 1.0f, kFade);
        // The bird's id must be set before this call, since Play reads it to choose the
        // characters.
        bird->Play();
    }
    // These two delays run from the wheel's end and do not wait for the bird, so both steps come
    // even without one. With the bird's default time1 of 2 s, the flight starts at 3 s, which
    // leaves it 5 s before the principal returns at 8 s; the last dialogue follows at 10 s.
    MyDelayInvoke::Run(kPrincipalBackDelay, [this] { YuanZhangShow(); }, this);
    MyDelayInvoke::Run(kPlot4Delay, [this] { PlayPlot(plot4, "plot4"); }, this);
}

void Lv5GameManager::Finish() {
    if (VictoryView* victory = VictoryView::Instance())
        victory->Victory();
    else
        stage::Log::Warning("Lv5GameManager: no victory panel");
}

// Both pictures are made invisible at once, without a visible fade, so that the later fades have
// something to bring in.
void Lv5PeopleCtrl::Start() {
    if (hua) MyUGUI::FadeImmediate(hua.Get(), 0.0f);
    if (huiZhang) MyUGUI::FadeImmediate(huiZhang.Get(), 0.0f);
}

void Lv5PeopleCtrl::ShowHua() {
    // Without a picture there is nothing to fade in and no place for the sparkle, so the call does
    // nothing.
    if (!hua) return;
    MyUGUI::Fade(hua.Get(), 1.0f, Lv5GameManager::kFade);
    ParticleManager::SmallSuccessEffect(hua.Get());
}

void Lv5PeopleCtrl::ShwHuiZhang() {
    if (!huiZhang) return;
    MyUGUI::Fade(huiZhang.Get(), 1.0f, Lv5GameManager::kFade);
    ParticleManager::SmallSuccessEffect(huiZhang.Get());
}

}  // namespace wl
