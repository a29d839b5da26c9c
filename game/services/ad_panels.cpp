/*
 * Drives the waiting and missed-reward panels, an automatic interstitial and the loading
 * animation. The panels share the AdPanel functions, which show and hide through a ViewItemDisplay
 * on the panel's object. MyInterADShow asks the ad manager for an ad as soon as it wakes.
 * LoadingAnim is started by Play and advanced by Update, which ends the run either with an opening
 * ad or with Finish and its event.
 */
#include "game/services/ad_panels.h"

#include <cmath>

#include "game/presentation/progress_bar.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/view_item_display.h"
#include "game/services/my_ad_manager.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/time.h"
#include "stage/ui/button.h"

namespace wl {

STAGE_REGISTER(WaitView) {
    t.Method("Show", &WaitView::Show).Method("Hide", &WaitView::Hide);
    t.Method("HideImmediately", &WaitView::HideImmediately);
}

STAGE_REGISTER(MissRewardView) {
    t.Method("Show", &MissRewardView::Show).Method("Hide", &MissRewardView::Hide);
    t.Method("HideImmediately", &MissRewardView::HideImmediately);
}

STAGE_REGISTER(MyInterADShow) {
    t.Field("IsAutoShowGGInter", &MyInterADShow::IsAutoShowGGInter)
        .Field("IsAutoShowCBInter", &MyInterADShow::IsAutoShowCBInter);
}

STAGE_REGISTER(LoadingAnim) {
    t.Field("progressBar", &LoadingAnim::progressBar)
        .Field("valueTxt", &LoadingAnim::valueTxt)
        .Field("jinDuTiao", &LoadingAnim::jinDuTiao)
        .Field("animTime", &LoadingAnim::animTime)
        .Field("finEvent", &LoadingAnim::finEvent);
    t.Method("Play", &LoadingAnim::Play)
        .Method("Stop", &LoadingAnim::Stop)
        .Method("Finish", &LoadingAnim::Finish)
        .Method("StandbyShowAD", &LoadingAnim::StandbyShowAD)
        .Method("Hide", &LoadingAnim::Hide)
        .Method("HideImmediately", &LoadingAnim::HideImmediately);
}

// ---- The two panels ----

namespace {

// Adds the component when the panel has none, so callers never get a panel without one.
ViewItemDisplay* Display(stage::Component* panel) {
    return panel->GetGameObject()->GetOrAddComponent<ViewItemDisplay>();
}

}  // namespace

// The object is activated first, since a panel may have been switched off as a whole. Hide works
// through the display alone and does not deactivate the object.
void AdPanel::Show(stage::Component* panel) {
    panel->GetGameObject()->SetActive(true);
    Display(panel)->ShowImmediately();
}

void AdPanel::Hide(stage::Component* panel) {
    Display(panel)->HideImmediately();
}

// Both must hold: a panel whose display is on but whose parent is inactive does not count as
// showing.
bool AdPanel::Showing(stage::Component* panel) {
    return panel->GetGameObject()->ActiveInHierarchy() && Display(panel)->isShowing();
}

void WaitView::Awake() {
    Record(this);
    // Called for its side effect: the ViewItemDisplay exists from the start instead of being added
    // by the first Show or Hide.
    Display(this);
}

void MissRewardView::Awake() {
    Record(this);
    Display(this);
}

// The button found below the panel closes it; a panel without one is closed only by calls to its
// hide methods.
void MissRewardView::Start() {
    if (auto* button = GetGameObject()->GetComponentInChildren<stage::Button>(true))
        button->onClick.AddListener([this] { Hide(); }, this);
}

// ---- MyInterADShow ----

void MyInterADShow::Awake() {
    MyADManager* bridge = MyADManager::Instance();
    if (!bridge) return;
    // With both flags set, only the first ad is requested.
    if (IsAutoShowGGInter)
        bridge->ShowAdmobInterstitial();
    else if (IsAutoShowCBInter)
        bridge->ShowChartBoostInterstitial();
}

// ---- LoadingAnim ----

void LoadingAnim::Awake() {
    // The last LoadingAnim to wake is the one kept.
    instance_ = this;
}

void LoadingAnim::Play() {
    if (progressBar) {
        // The bar is put to 0 without delay before it runs to 1 over animTime, so a repeated Play
        // does not start from the old value.
        progressBar->UpdateValue(0, 0);
        progressBar->UpdateValue(1, animTime);
    }
    MyUGUI::FadeWithRay(this, 1, 0);
    isPlaying = true;
    animStartTime = stage::Time::Now();
}

void LoadingAnim::Update() {
    if (!isPlaying) return;
    // Measured from the clock rather than summed per frame. An animTime of 0 counts as complete,
    // so the first Update ends the run.
    const float t = animTime > 0 ? (stage::Time::Now() - animStartTime) / animTime : 1.0f;
    const float clamped = t < 0 ? 0 : (t > 1 ? 1 : t);
    // A half goes to the even neighbour.
    if (valueTxt) valueTxt->text = std::to_string(int(std::nearbyint(clamped * 100))) + "%";
    // Tested before completion, so a waiting ad takes precedence. With an animTime of 5 it comes
    // just after 1.5 s. This branch does not call Finish, so finEvent is not invoked here.
    if (t > 0.3f && isStandbyShowAD) {
        Stop();
        if (MyADManager* bridge = MyADManager::Instance()) bridge->ShowOpenAD();
    } else if (t >= 1) {
        // Cleared before Finish, so that a finEvent listener may call Play again without its new
        // run being cancelled.
        isPlaying = false;
        Finish();
    }
}

// Hides the bar and the label but leaves the panel itself showing.
void LoadingAnim::Stop() {
    if (progressBar) MyUGUI::FadeImmediate(progressBar->GetGameObject(), 0.0f);
    if (valueTxt) MyUGUI::FadeImmediate(valueTxt->GetGameObject(), 0.0f);
    isPlaying = false;
}

// The event is raised as the 0.5 s fade begins, not after it.
void LoadingAnim::Finish() {
    MyUGUI::FadeWithRay(this, 0, 0.5f);
    finEvent.Invoke();
}

// The same fade as Finish without the event. isPlaying is left alone, so hiding does not itself
// end a run.
void LoadingAnim::Hide() {
    MyUGUI::FadeWithRay(this, 0, 0.5f);
}

void LoadingAnim::HideImmediately() {
    MyUGUI::FadeWithRay(this, 0, 0);
}

}  // namespace wl
