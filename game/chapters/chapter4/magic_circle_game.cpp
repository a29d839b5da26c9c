/*
 * Runs the magic-circle game from the opening of its panel to the report to the chapter manager.
 * Play leads to PlayInvoke, which starts the drag game; DragFinish then schedules the whole ending
 * at once, from Step1 to Finish, as calls deferred by name. Once flags keep the opening, the
 * charge and the end from running twice, and stage_ records how far the ending has come.
 */
#include "game/chapters/chapter4/magic_circle_game.h"

#include "game/chapters/chapter4/chapter_manager.h"
#include "game/common/my_play_sound.h"
#include "game/interaction/guide.h"
#include "game/interaction/trigger_effects.h"
#include "game/presentation/particle_manager.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/ui_rotate_anims.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(Lv4FaZhenGame) {
    t.Field("repeatedlyDragItemToChange", &Lv4FaZhenGame::repeatedlyDragItemToChange)
        .Field("faZhen", &Lv4FaZhenGame::faZhen)
        .Field("faZhenLight", &Lv4FaZhenGame::faZhenLight)
        .Field("faZhenMoveTarget", &Lv4FaZhenGame::faZhenMoveTarget)
        .Field("BlackBG", &Lv4FaZhenGame::BlackBG)
        .Field("speed1", &Lv4FaZhenGame::speed1)
        .Field("speed2", &Lv4FaZhenGame::speed2)
        .Field("speed3", &Lv4FaZhenGame::speed3)
        .Field("duration", &Lv4FaZhenGame::duration);
    t.Method("Play", &Lv4FaZhenGame::Play)
        .Method("DragFinish", &Lv4FaZhenGame::DragFinish)
        .Method("PlayInvoke", &Lv4FaZhenGame::PlayInvoke)
        .Method("Step1", &Lv4FaZhenGame::Step1)
        .Method("Step2", &Lv4FaZhenGame::Step2)
        .Method("Step3", &Lv4FaZhenGame::Step3)
        .Method("Step4", &Lv4FaZhenGame::Step4)
        .Method("Finish", &Lv4FaZhenGame::Finish);
}

void Lv4FaZhenGame::Play() {
    if (!played_.First()) return;
    auto* view = GetGameObject()->GetComponent<ViewItemDisplay>();
    // The panel component is added when the object has none, so that Finish finds one to hide.
    if (!view) view = GetGameObject()->AddComponent<ViewItemDisplay>();
    if (!view->isShowing()) view->Show();
    // The glow is made invisible at once, so that DragFinish can fade it in from nothing.
    if (faZhenLight) MyUGUI::FadeImmediate(faZhenLight.Get(), 0.0f);
    Invoke("PlayInvoke", kShowDelay);
}

void Lv4FaZhenGame::PlayInvoke() {
    // DragFinish may already have run during the 1 s delay; the drag game must not be started
    // again after it has been stopped.
    if (!opened_.First() || dragFinished_.Done()) return;
    if (!repeatedlyDragItemToChange) {
        stage::Log::Warning("Lv4FaZhenGame: no drag game");
        return;
    }
    // With guideWhenIdle (scene data) the drag game shows the next star itself, at once and
    // whenever the child waits.
    repeatedlyDragItemToChange->Play();
}

void Lv4FaZhenGame::DragFinish() {
    if (!dragFinished_.First()) return;
    if (Guide* guide = Guide::Instance()) guide->End();
    // The wand has done its work: it fades and takes no more drags.
    if (repeatedlyDragItemToChange) {
        repeatedlyDragItemToChange->AnimStop();
        if (stage::Transform* items = repeatedlyDragItemToChange->DragItemParent.Get()) {
            // The wand is captured as a Ref and tested when the fade ends, because the object may
            // be gone by then, half a second later.
            stage::Ref<stage::GameObject> wand(items->GetGameObject());
            MyUGUI::Fade(items, 0.0f, kFade).OnComplete(
                [wand] {
                    if (wand) wand->SetActive(false);
                },
                this);
        }
    }
    if (faZhenLight) MyUGUI::Fade(faZhenLight.Get(), 1.0f, kFade);
    MyPlaySound::Play("水晶球");
    // All five delays count from this moment, not from each other. With duration 1.5 the speeds
    // change at 1.5, 3 and 4.5 s, the flight starts at 6 s and Finish comes at 7.5 s. That leaves
    // 1.5 s for the flight (1 s) and the fade after it (0.5 s); a shorter duration would hide the
    // panel before they end.
    Invoke("Step1", duration);
    Invoke("Step2", 2 * duration);
    Invoke("Step3", 3 * duration);
    Invoke("Step4", 4 * duration);
    Invoke("Finish", 5 * duration);
}

void Lv4FaZhenGame::SetSpeed(float speed, int stage) {
    // The stage is stored before the lookup, so SpinStage() advances even when the circle has no
    // UIRotate and only a warning is logged.
    stage_ = stage;
    if (auto* rotate = faZhen ? faZhen->GetGameObject()->GetComponent<UIRotate>() : nullptr)
        rotate->SetSpeedAndRestart(speed);
    else
        stage::Log::Warning("Lv4FaZhenGame: the circle has no UIRotate");
}

void Lv4FaZhenGame::Step1() {
    SetSpeed(speed1, 1);
}

void Lv4FaZhenGame::Step2() {
    SetSpeed(speed2, 2);
}

void Lv4FaZhenGame::Step3() {
    SetSpeed(speed3, 3);
}

void Lv4FaZhenGame::Step4() {
    stage_ = 4;
    if (BlackBG) MyUGUI::Fade(BlackBG.Get(), 0.0f, kFade);
    // Without a circle or a target there is no flight and Arrived() stays false, but Finish is
    // already scheduled, so the chapter still moves on.
    if (!faZhen || !faZhenMoveTarget) return;
    // Shrinking to a tenth and moving take the same 1 s, so the circle reaches its smallest size
    // as it arrives.
    stage::Tweens::Scale(faZhen.Get(), {kFlightScale, kFlightScale, 1}, kFlight);
    stage::Tweens::Move(faZhen.Get(), faZhenMoveTarget->Position(), kFlight)
        .OnComplete(
            [this] {
                arrived_ = true;
                MyUGUI::Fade(faZhen.Get(), 0.0f, kFade);
                ParticleManager::SmallSuccessEffect(faZhenMoveTarget.Get());
            },
            this);
}

void Lv4FaZhenGame::Finish() {
    if (!finished_.First()) return;
    stage_ = 5;
    if (auto* view = GetGameObject()->GetComponent<ViewItemDisplay>()) view->Hide();
    if (Lv4GameManager* manager = Lv4GameManager::Instance())
        manager->FaZhenGameOver();
    else
        stage::Log::Warning("Lv4FaZhenGame: no chapter manager");
}

}  // namespace wl
