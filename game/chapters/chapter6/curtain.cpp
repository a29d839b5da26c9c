/*
 * Runs the mending of the curtain as a chain of one-shot steps: the needle sews, the mended cloth
 * fades in, the brush tools come out, and a button press ends the scene. The two components never
 * call each other; messages, pointer events and delayed calls by name join the steps. Once flags
 * guard the steps that must not repeat, and some steps also test an earlier flag or what is on
 * screen before they act.
 */
#include "game/chapters/chapter6/curtain.h"

#include "game/chapters/chapter6/chapter_manager.h"
#include "game/common/my_play_sound.h"
#include "game/common/pointer_relays.h"
#include "game/interaction/ui_interactive_manager.h"
#include "game/interaction/ui_step_anims.h"
#include "game/presentation/particle_manager.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/log.h"
#include "stage/ui/canvas_group.h"

namespace wl {

STAGE_REGISTER(ZhenXianDragCtrl) {
    t.Field("movePath", &ZhenXianDragCtrl::movePath).Field("finishMsg", &ZhenXianDragCtrl::finishMsg);
    t.Method("AnimPlay", &ZhenXianDragCtrl::AnimPlay).Method("AnimEnd", &ZhenXianDragCtrl::AnimEnd);
}

STAGE_REGISTER(Lv6ChuangLianCtrl) {
    t.Field("huai", &Lv6ChuangLianCtrl::huai)
        .Field("hao", &Lv6ChuangLianCtrl::hao)
        .Field("shuaZiView", &Lv6ChuangLianCtrl::shuaZiView)
        .Field("finishBtn", &Lv6ChuangLianCtrl::finishBtn)
        .Field("trigger", &Lv6ChuangLianCtrl::trigger);
    // ShowShuaZi and ReportOver are reached through Invoke with these very strings, so a rename
    // has to be made in both places.
    t.Method("ShowHao", &Lv6ChuangLianCtrl::ShowHao)
        .Method("ShowFinishBtn", &Lv6ChuangLianCtrl::ShowFinishBtn)
        .Method("FinishBtnClick", &Lv6ChuangLianCtrl::FinishBtnClick)
        .Method("ShowShuaZi", &Lv6ChuangLianCtrl::ShowShuaZi)
        .Method("ReportOver", &Lv6ChuangLianCtrl::ReportOver);
}

// ---- The needle ----

void ZhenXianDragCtrl::AnimPlay() {
    if (!played_.First()) return;
    // The whole run of stitch sounds is scheduled up front, so its timing does not depend on how
    // long the needle takes along movePath.
    for (int k = 0; k < kStitches; ++k) MyPlaySound::Play("针缝", kStitchGap * float(k));
    MyUGUI::Fade(GetTransform(), 1.0f, 0.2f);
    // Without a path nothing would report the needle's arrival, so the end is called here and
    // finishMsg still goes out.
    if (movePath)
        movePath->Move();
    else
        AnimEnd();
}

void ZhenXianDragCtrl::AnimEnd() {
    // played_ is tested first, so an early call does not use up ended_ and the real end still
    // counts.
    if (!played_.Done() || !ended_.First()) return;
    MyUGUI::Fade(GetTransform(), 0.0f, 0.3f);
    finishMsg.SendMessage();
}

// ---- The curtain ----

void Lv6ChuangLianCtrl::Start() {
    if (finishBtn)
        finishBtn->GetOrAddComponent<PointerDown>()->trigger.AddListener([this] { FinishBtnClick(); }, this);
    else
        stage::Log::Warning("Lv6ChuangLianCtrl: finishBtn is null");
}

void Lv6ChuangLianCtrl::ShowHao() {
    if (!mended_.First()) return;
    if (!hao) {
        stage::Log::Warning("Lv6ChuangLianCtrl: hao is null");
        // A missing hao costs only the fade: the brush tools still come, after the same delay.
        Invoke("ShowShuaZi", kBrushDelay);
        return;
    }
    // The torn curtain is hidden only once the mended one is fully opaque; hiding it sooner would
    // let the background show through during the fade.
    MyUGUI::Fade(hao.Get(), 1.0f, kFade).OnComplete([this] {
        if (huai) MyUGUI::FadeImmediate(huai.Get(), 0);
        if (hao) ParticleManager::Success(hao.Get());
        Invoke("ShowShuaZi", kBrushDelay);
    }, this);
}

void Lv6ChuangLianCtrl::ShowShuaZi() {
    if (!shuaZiView) return;
    shuaZiView->Show();
    if (auto* steps = shuaZiView->GetComponent<UIInteractiveManager>()) steps->Play();
}

void Lv6ChuangLianCtrl::ShowFinishBtn() {
    // A late report from the brushing must not bring back the button that FinishBtnClick has
    // hidden.
    if (clicked_.Done()) return;
    if (trigger) ParticleManager::SmallSuccess(trigger.Get());
    MyPlaySound::SmallSuccess();
    if (!finishBtn) return;
    if (auto* view = finishBtn->GetComponent<ViewItemDisplay>(); view && !view->isShowing()) view->Show();
}

// Only once the brushing has shown the button: a press before that does nothing.
void Lv6ChuangLianCtrl::FinishBtnClick() {
    auto* view = finishBtn ? finishBtn->GetComponent<ViewItemDisplay>() : nullptr;
    // clicked_.First() stands last because it records the press: tested earlier, a press on a
    // hidden button would use it up and the later one would be ignored.
    if (!view || !view->isShowing() || !clicked_.First()) return;
    GetGameObject()->GetOrAddComponent<stage::CanvasGroup>()->blocksRaycasts = false;
    if (shuaZiView) shuaZiView->Hide();
    view->Hide();
    Invoke("ReportOver", kTidyDelay);
}

void Lv6ChuangLianCtrl::ReportOver() {
    if (Lv6GameManager::HasInstance()) Lv6GameManager::Instance()->ChuangLianGameOver();
}

}  // namespace wl
