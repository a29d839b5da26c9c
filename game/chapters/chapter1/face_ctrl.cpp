/*
 * Carries out the face-care steps of chapter 1: each finished step cross-fades pictures, plays a
 * reward and advances or starts a UIInteractiveManager sequence. Most entry points are registered
 * methods guarded by a done flag, because a second run would advance a sequence twice. Pimples are
 * the exception in shape: touches go into a queue and one panel serves them in turn. Rinsing,
 * lemon and brushing share the single ProgressBar, so each shows it from zero and hides it when
 * finished. The last brushing step hands over to Lv1GameManager.
 */
#include "game/chapters/chapter1/face_ctrl.h"

#include "game/chapters/chapter1/chapter_manager.h"
#include "game/chapters/chapter1/face_props.h"
#include "game/chapters/chapter1/pimple_panel.h"
#include "game/chapters/chapter1/brow_panel.h"
#include "game/common/my_play_sound.h"
#include "game/interaction/trigger_activation.h"
#include "game/interaction/ui_interactive_manager.h"
#include "game/interaction/ui_step_anims.h"
#include "game/presentation/particle_manager.h"
#include "game/presentation/progress_bar.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(Lv1PeopleCtrl) {
    t.Field("faDaiQian", &Lv1PeopleCtrl::faDaiQian)
        .Field("faDaiQian2", &Lv1PeopleCtrl::faDaiQian2)
        .Field("faDaiHou", &Lv1PeopleCtrl::faDaiHou)
        .Field("faDaiHou2", &Lv1PeopleCtrl::faDaiHou2)
        .Field("xiuMeiQian", &Lv1PeopleCtrl::xiuMeiQian)
        .Field("faDaiUI", &Lv1PeopleCtrl::faDaiUI)
        .Field("xiuMeiUI", &Lv1PeopleCtrl::xiuMeiUI)
        .Field("douDouUI", &Lv1PeopleCtrl::douDouUI)
        .Field("huaSaUI", &Lv1PeopleCtrl::huaSaUI)
        .Field("xiLianPack", &Lv1PeopleCtrl::xiLianPack)
        .Field("mianMoPackage", &Lv1PeopleCtrl::mianMoPackage)
        .Field("PaoPaoTran", &Lv1PeopleCtrl::PaoPaoTran)
        .Field("xiuMeiGameCtrl", &Lv1PeopleCtrl::xiuMeiGameCtrl)
        .Field("mianMoUI", &Lv1PeopleCtrl::mianMoUI)
        .Field("ningMengUI", &Lv1PeopleCtrl::ningMengUI)
        .Field("mianMo", &Lv1PeopleCtrl::mianMo)
        .Field("mianMoItem1", &Lv1PeopleCtrl::mianMoItem1)
        .Field("mianMoItem2", &Lv1PeopleCtrl::mianMoItem2)
        .Field("mianMoItem3", &Lv1PeopleCtrl::mianMoItem3)
        .Field("ningMeng", &Lv1PeopleCtrl::ningMeng)
        .Field("mianMoBtn", &Lv1PeopleCtrl::mianMoBtn)
        .Field("ningMengStartBtnPack", &Lv1PeopleCtrl::ningMengStartBtnPack)
        .Field("heiYanQuan", &Lv1PeopleCtrl::heiYanQuan)
        .Field("douDouGameCtrl", &Lv1PeopleCtrl::douDouGameCtrl)
        .Field("doudou1", &Lv1PeopleCtrl::doudou1)
        .Field("doudou2", &Lv1PeopleCtrl::doudou2)
        .Field("doudou3", &Lv1PeopleCtrl::doudou3)
        .Field("doudouShou", &Lv1PeopleCtrl::doudouShou)
        .Field("shuaYaPaoPao", &Lv1PeopleCtrl::shuaYaPaoPao)
        .Field("shuaYaQian", &Lv1PeopleCtrl::shuaYaQian)
        .Field("shuaYaUI", &Lv1PeopleCtrl::shuaYaUI)
        .Field("huaSaValue", &Lv1PeopleCtrl::huaSaValue)
        .Field("shuaYaValue", &Lv1PeopleCtrl::shuaYaValue)
        .Field("shuaYaFinish", &Lv1PeopleCtrl::shuaYaFinish);
    t.Method("ShowFaDai", &Lv1PeopleCtrl::ShowFaDai)
        .Method("ShowJieMao", &Lv1PeopleCtrl::ShowJieMao)
        .Method("XiuMeiFinish", &Lv1PeopleCtrl::XiuMeiFinish)
        .Method("XiuMeiFinishInvoke", &Lv1PeopleCtrl::XiuMeiFinishInvoke)
        .Method("XiMianNaiFinish", &Lv1PeopleCtrl::XiMianNaiFinish)
        .Method("ShowMianMo", &Lv1PeopleCtrl::ShowMianMo)
        .Method("ShowNingMeng", &Lv1PeopleCtrl::ShowNingMeng)
        .Method("NingMengInvoke", &Lv1PeopleCtrl::NingMengInvoke)
        .Method("MianMoHide", &Lv1PeopleCtrl::MianMoHide)
        .Method("MianMoStep2", &Lv1PeopleCtrl::MianMoStep2)
        .Method("MianMoStep3", &Lv1PeopleCtrl::MianMoStep3)
        .Method("MianMoStep4", &Lv1PeopleCtrl::MianMoStep4)
        .Method("ShuaYaValueAdd", &Lv1PeopleCtrl::ShuaYaValueAdd)
        .Method("ShuaYaInvoke", &Lv1PeopleCtrl::ShuaYaInvoke)
        .Method("HuaSaValueAdd", &Lv1PeopleCtrl::HuaSaValueAdd)
        .Method("DouDou1Hide", &Lv1PeopleCtrl::DouDou1Hide)
        .Method("DouDou2Hide", &Lv1PeopleCtrl::DouDou2Hide)
        .Method("DouDou3Hide", &Lv1PeopleCtrl::DouDou3Hide)
        .Method("DouDouGameOverCheck", &Lv1PeopleCtrl::DouDouGameOverCheck);
}

namespace {
// These helpers accept an unset reference and do nothing, so a picture or sequence missing from
// the scene skips its own part and the rest of the step still runs.
void FadeTo(const stage::Ref<stage::Transform>& t, float alpha, float time) {
    if (t) MyUGUI::Fade(t.Get(), alpha, time);
}
void SetAlpha(const stage::Ref<stage::Transform>& t, float alpha) {
    if (t) MyUGUI::FadeImmediate(t.Get(), alpha);
}
void Effect(const stage::Ref<stage::Transform>& t) {
    if (t) ParticleManager::SmallSuccessEffect(t.Get());
}
void Next(const stage::Ref<UIInteractiveManager>& seq) {
    if (seq) seq->PlayNext();
}
}  // namespace

void Lv1PeopleCtrl::Start() {
    // Puts the "before" pictures in view and hides faDaiHou, so that the later fades start from a
    // known state whatever alpha the scene was saved with.
    SetAlpha(faDaiQian, 1);
    SetAlpha(faDaiHou, 0);
    SetAlpha(xiuMeiQian, 1);
    SetAlpha(shuaYaQian, 1);
    for (int n = 1; n <= kPimples; ++n) {
        // A missing pimple is only warned about. PimplesLeft counts it as gone, so the step can
        // still finish with the others.
        if (!Pimple(n)) {
            stage::Log::Warning("Lv1PeopleCtrl: pimple " + std::to_string(n) + " is null");
            continue;
        }
        // n is captured by value so that each listener keeps its own pimple number after the loop
        // moves on.
        Pimple(n)->OnTrigger.AddListener([this, n](stage::Vec3, stage::GameObject*) { DouDouTouched(n); },
                                         this);
    }
}

// Callers must pass 1 to 3, as any number other than 1 or 2 gives doudou3. The result is a
// reference to the field itself, which lets DouDouHide clear it.
stage::Ref<TriggerActivation>& Lv1PeopleCtrl::Pimple(int n) {
    return n == 1 ? doudou1 : n == 2 ? doudou2 : doudou3;
}

void Lv1PeopleCtrl::ShowFaDai() {
    if (faDaiDone_) return;
    faDaiDone_ = true;
    FadeTo(faDaiQian, 0, kFadeTime);
    FadeTo(faDaiQian2, 0, kFadeTime);
    FadeTo(faDaiHou, 1, kFadeTime);
    FadeTo(faDaiHou2, 1, kFadeTime);
    Effect(faDaiQian);
    MyPlaySound::SmallSuccess();
    Next(faDaiUI);
}

void Lv1PeopleCtrl::ShowJieMao() {
    if (xiuMeiGameCtrl) xiuMeiGameCtrl->Play();
    else stage::Log::Warning("Lv1PeopleCtrl: xiuMeiGameCtrl is null");
}

void Lv1PeopleCtrl::XiuMeiFinish() {
    if (xiuMeiDone_) return;
    xiuMeiDone_ = true;
    FadeTo(xiuMeiQian, 0, kFadeTime);
    // The flag above also protects the delayed half: XiuMeiFinishInvoke has no guard, and a second
    // run would advance xiuMeiUI again.
    Invoke("XiuMeiFinishInvoke", 1.5f);
}

void Lv1PeopleCtrl::XiuMeiFinishInvoke() {
    Effect(xiuMeiQian);
    MyPlaySound::SmallSuccess();
    // The pimple sequence is started with Play, whereas the eyebrow sequence already running is
    // moved on with PlayNext.
    if (douDouUI) douDouUI->Play();
    Next(xiuMeiUI);
}

// ---- Pimples ----

void Lv1PeopleCtrl::DouDouTouched(int n) {
    // A pimple that is open or already waiting is not queued again. With 1 open, touching 2, 3 and
    // 2 leaves 2 and 3 waiting, in that order.
    if (openPimple_ == n) return;
    for (int w : waiting_)
        if (w == n) return;
    waiting_.push_back(n);
    if (openPimple_ == 0) OpenNextPimple();
}

// Opens the first waiting pimple that still exists, or leaves openPimple_ at 0 when none does.
// Call it only while no pimple is open, since it overwrites openPimple_.
void Lv1PeopleCtrl::OpenNextPimple() {
    while (!waiting_.empty()) {
        const int n = waiting_.front();
        waiting_.pop_front();
        if (!Pimple(n)) continue;  // gone already
        openPimple_ = n;
        Next(doudouShou);
        if (!douDouGameCtrl) {
            stage::Log::Warning("Lv1PeopleCtrl: douDouGameCtrl is null");
            // With no panel to play, the pimple is cleared at once. DouDouHide calls back into
            // OpenNextPimple, so the waiting ones are cleared the same way; each round removes one
            // from the queue, which ends the recursion.
            DouDouHide(n);
            return;
        }
        // One panel serves every pimple, so its closing message is rewritten each time: for n = 2
        // it calls "DouDou2Hide". These names must match the methods registered above.
        douDouGameCtrl->finMsg = MyMessage(GetGameObject(), "DouDou" + std::to_string(n) + "Hide", this);
        douDouGameCtrl->Play();
        return;
    }
    openPimple_ = 0;
}

void Lv1PeopleCtrl::DouDouHide(int n) {
    stage::Ref<TriggerActivation>& pimple = Pimple(n);
    // Freed before OpenNextPimple runs below. If a different pimple is open, openPimple_ stays as
    // it is and no other one is opened over it.
    if (openPimple_ == n) openPimple_ = 0;
    if (pimple) {
        ParticleManager::SmallSuccessEffect(pimple->GetGameObject()->GetTransform());
        MyPlaySound::SmallSuccess();
        stage::Destroy(pimple->GetGameObject());
        // Clears the doudou field itself, so PimplesLeft drops right away and does not depend on
        // when Destroy takes effect.
        pimple = nullptr;
    }
    // Scheduled after every pimple, and the check itself decides whether it was the last: with one
    // left it returns, with none it ends the step once.
    Invoke("DouDouGameOverCheck", 0.1f);
    if (openPimple_ == 0) OpenNextPimple();
}

int Lv1PeopleCtrl::PimplesLeft() const {
    return int(bool(doudou1)) + int(bool(doudou2)) + int(bool(doudou3));
}

void Lv1PeopleCtrl::DouDouGameOverCheck() {
    if (PimplesLeft() > 0 || pimpleDone_ > 0) return;
    ++pimpleDone_;
    stage::Log::Info("Lv1: pimples done");
    Next(douDouUI);
    if (mianMoUI) mianMoUI->Play();
}

// ---- Face wash ----

void Lv1PeopleCtrl::XiMianNaiFinish() {
    if (foamLaid_) return;
    foamLaid_ = true;
    FadeTo(PaoPaoTran, 1, kFadeTime);
    if (xiLianPack) xiLianPack->ShowNext();
}

// Rinsed once: later calls (a shower still under the finger) give nothing again.
void Lv1PeopleCtrl::HuaSaValueAdd() {
    if (huaSaDone_) return;
    huaSaValue += kStep;
    if (ProgressBar* bar = ProgressBar::Instance()) {
        // Shown from zero only on the first call; doing it on every call would throw away the
        // progress on display.
        if (!bar->isShowing) bar->ShowWithZero();
        bar->UpdateValue(huaSaValue, 0.2f);
    }
    // Foam thins as the rinse advances: at 0.25 its alpha is 0.75. The max keeps alpha from going
    // negative when the last step passes 1.
    FadeTo(PaoPaoTran, std::max(0.0f, 1 - huaSaValue), 0.1f);
    if (huaSaValue < 1) return;
    // Set before the closing steps so that further rinsing cannot advance huaSaUI again.
    huaSaDone_ = true;
    stage::Log::Info("Lv1: rinsed");
    if (ProgressBar* bar = ProgressBar::Instance()) bar->Hide(false);
    Next(huaSaUI);
    // ShowFaDai fades faDaiQian without destroying it, so its transform can still place the burst.
    Effect(faDaiQian);
    MyPlaySound::SmallSuccess();
}

// ---- Mask ----

void Lv1PeopleCtrl::ShowMianMo() {
    if (mianMoShown_) return;
    mianMoShown_ = true;
    FadeTo(mianMo, 1, kFadeTime);
    if (ningMengStartBtnPack) ningMengStartBtnPack->ShowNext();
}

void Lv1PeopleCtrl::ShowNingMeng() {
    if (ningMengShown_) return;
    ningMengShown_ = true;
    FadeTo(ningMeng, 1, kFadeTime);
    if (ProgressBar* bar = ProgressBar::Instance()) {
        bar->ShowWithZero();
        // No player input drives this bar: it is sent straight to full, and NingMengInvoke hides
        // it 2.5 s later and fades in mianMoBtn.
        bar->UpdateValue(1, 2);
    }
    Next(ningMengUI);
    Invoke("NingMengInvoke", 2.5f);
}

void Lv1PeopleCtrl::NingMengInvoke() {
    if (ProgressBar* bar = ProgressBar::Instance()) bar->Hide(false);
    if (mianMoBtn) MyUGUI::FadeWithRay(mianMoBtn.Get(), 1, kFadeTime);
}

void Lv1PeopleCtrl::MianMoHide() {
    if (maskPeeled_) return;
    maskPeeled_ = true;
    ++maskDone_;
    stage::Log::Info("Lv1: mask off");
    SetAlpha(heiYanQuan, 0);
    if (mianMoBtn) MyUGUI::FadeWithRay(mianMoBtn.Get(), 0, 0.2f);
    FadeTo(ningMeng, 0, kFadeTime);
    FadeTo(mianMoItem1, 0, kFadeTime);
    FadeTo(mianMoItem2, 1, kFadeTime);
    // The peeling is a chain of pictures: item 1 gives way to item 2 now, item 2 to item 3 at 0.5
    // s, item 3 fades at 1.0 s and the reward comes at 1.5 s. The steps have no guards and rely on
    // maskPeeled_ to be scheduled once.
    Invoke("MianMoStep2", 0.5f);
    Invoke("MianMoStep3", 1.0f);
    Invoke("MianMoStep4", 1.5f);
}

void Lv1PeopleCtrl::MianMoStep2() {
    FadeTo(mianMoItem2, 0, kFadeTime);
    FadeTo(mianMoItem3, 1, kFadeTime);
}

void Lv1PeopleCtrl::MianMoStep3() {
    FadeTo(mianMoItem3, 0, kFadeTime);
}

void Lv1PeopleCtrl::MianMoStep4() {
    Effect(mianMoItem3);
    MyPlaySound::SmallSuccess();
}

// ---- Brushing ----

void Lv1PeopleCtrl::ShuaYaValueAdd() {
    // shuaYaFinish and shuaYaValue are registered fields as well as running state, so scene data
    // can set where brushing starts.
    if (shuaYaFinish) return;
    shuaYaValue += kStep;
    if (shuaYaPaoPao) shuaYaPaoPao->AnimPlay();
    if (ProgressBar* bar = ProgressBar::Instance()) {
        if (!bar->isShowing) bar->ShowWithZero();
        bar->UpdateValue(shuaYaValue, 0.2f);
    }
    if (shuaYaValue < 1) return;
    shuaYaFinish = true;
    stage::Log::Info("Lv1: teeth brushed");
    if (ProgressBar* bar = ProgressBar::Instance()) bar->Hide(false);
    // AnimStop belongs only here: every earlier call leaves through the return above with the foam
    // animation still going.
    if (shuaYaPaoPao) shuaYaPaoPao->AnimStop();
    SetAlpha(shuaYaQian, 0);
    Next(shuaYaUI);
    // The reward and the move to the dress-up wait half a second; shuaYaFinish keeps this from
    // being scheduled twice.
    Invoke("ShuaYaInvoke", 0.5f);
}

void Lv1PeopleCtrl::ShuaYaInvoke() {
    if (shuaYaPaoPao) ParticleManager::SmallSuccessEffect(shuaYaPaoPao->GetGameObject()->GetTransform());
    MyPlaySound::SmallSuccess();
    // Without a manager the chapter stays at this step. A repeated call would be harmless, as
    // HuanZhuangGameStart acts only once.
    if (Lv1GameManager* manager = Lv1GameManager::Instance()) manager->HuanZhuangGameStart();
}

}  // namespace wl
