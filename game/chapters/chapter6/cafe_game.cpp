/*
 * Runs the coffee game as a chain of timed calls by name, broken where the child has to act. The
 * grinding part counts finger entries into zones: Start binds the zones, JiaoBanStart opens them,
 * and JiaoBanEnter advances one shared count from which the bar and both pictures take their
 * values. After the last zone, timers lead through JiaoBanFinish and ShowStep2 to FlyReShui, where
 * the chain waits for CafeJiaoBanStart. The Once members and the start and finish flags keep
 * repeated calls from running a step twice.
 */
#include "game/chapters/chapter6/cafe_game.h"

#include <algorithm>

#include "game/chapters/chapter6/chapter_manager.h"
#include "game/chapters/chapter6/stirrer.h"
#include "game/common/my_play_sound.h"
#include "game/common/pointer_relays.h"
#include "game/interaction/item_fly_in_out.h"
#include "game/presentation/particle_manager.h"
#include "game/presentation/progress_bar.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/view_display.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/log.h"
#include "stage/input/event_system.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/graphic.h"

namespace wl {

STAGE_REGISTER(CafeGameCtrl) {
    t.Field("CafeJiView", &CafeGameCtrl::CafeJiView)
        .Field("CafeDouPack", &CafeGameCtrl::CafeDouPack)
        .Field("CafeBeiView", &CafeGameCtrl::CafeBeiView)
        .Field("jiaoBanGuide", &CafeGameCtrl::jiaoBanGuide)
        .Field("jiaoBanShouBingArray", &CafeGameCtrl::jiaoBanShouBingArray)
        .Field("jiaoBanBtnArray", &CafeGameCtrl::jiaoBanBtnArray)
        .Field("reShui", &CafeGameCtrl::reShui)
        .Field("CafeDouImage", &CafeGameCtrl::CafeDouImage)
        .Field("CafeFenImage", &CafeGameCtrl::CafeFenImage)
        .Field("centerPos", &CafeGameCtrl::centerPos)
        .Field("jiaoBanQiIndex", &CafeGameCtrl::jiaoBanQiIndex)
        .Field("jiaoBanValue", &CafeGameCtrl::jiaoBanValue)
        .Field("isJiaoBanStart", &CafeGameCtrl::isJiaoBanStart)
        .Field("isJiaoBanFinish", &CafeGameCtrl::isJiaoBanFinish)
        .Field("jiaoBanQi", &CafeGameCtrl::jiaoBanQi)
        .Field("cafeDisplay", &CafeGameCtrl::cafeDisplay);
    // The names given to Invoke below are among these strings and must match them. JiaoBanEnter is
    // absent because Start binds it directly.
    t.Method("Play", &CafeGameCtrl::Play)
        .Method("ShowCafeDou", &CafeGameCtrl::ShowCafeDou)
        .Method("JiaoBanStart", &CafeGameCtrl::JiaoBanStart)
        .Method("ShowStep2", &CafeGameCtrl::ShowStep2)
        .Method("CafeJiaoBanStart", &CafeGameCtrl::CafeJiaoBanStart)
        .Method("CafeJiaoBanValueSet", &CafeGameCtrl::CafeJiaoBanValueSet)
        .Method("FlyCafeDou", &CafeGameCtrl::FlyCafeDou)
        .Method("JiaoBanFinish", &CafeGameCtrl::JiaoBanFinish)
        .Method("FlyReShui", &CafeGameCtrl::FlyReShui)
        .Method("FlyJiaoBanQi", &CafeGameCtrl::FlyJiaoBanQi)
        .Method("ReportOver", &CafeGameCtrl::ReportOver);
}

void CafeGameCtrl::Start() {
    // Only picture 0 starts visible, which fits the default jiaoBanQiIndex of 0.
    for (size_t i = 0; i < jiaoBanShouBingArray.size(); ++i)
        if (stage::Transform* crank = jiaoBanShouBingArray[i].Get()) MyUGUI::FadeImmediate(crank, i == 0 ? 1.0f : 0.0f);
    for (size_t i = 0; i < jiaoBanBtnArray.size(); ++i) {
        stage::GameObject* zone = jiaoBanBtnArray[i].Get();
        if (!zone) continue;
        // Each listener keeps its own copy of the index, so an empty slot does not shift the
        // numbers of the zones after it.
        const int k = int(i);
        zone->GetOrAddComponent<PointerEnter>()->trigger.AddListener([this, k] { JiaoBanEnter(k); }, this);
    }
    // The order is counted modulo kZones whatever the array holds: with three zones it would stall
    // after zone 2, waiting for zone 3.
    if (jiaoBanBtnArray.size() != size_t(kZones))
        stage::Log::Warning("CafeGameCtrl: the crank wants 4 zones, has " + std::to_string(jiaoBanBtnArray.size()));
    ZonesTakePointer(false);
}

// A zone without a Graphic is left as it is, so JiaoBanEnter tests the start and finish flags as
// well.
void CafeGameCtrl::ZonesTakePointer(bool on) {
    for (const auto& zone : jiaoBanBtnArray)
        if (zone)
            if (auto* graphic = zone->GetComponent<stage::Graphic>()) graphic->raycastTarget = on;
}

void CafeGameCtrl::Play() {
    if (!played_.First()) return;
    if (auto* panel = GetComponent<ViewDisplay>()) panel->Show();
    Invoke("FlyCafeDou", kBeansDelay);
}

void CafeGameCtrl::FlyCafeDou() {
    if (CafeDouPack)
        CafeDouPack->Play();
    else
        stage::Log::Warning("CafeGameCtrl: CafeDouPack is null");
}

void CafeGameCtrl::ShowCafeDou() {
    if (CafeDouImage) MyUGUI::Fade(CafeDouImage.Get(), 1.0f, 0.5f);
}

void CafeGameCtrl::JiaoBanStart() {
    // After the grinding is done a late call must not open the zones again. A repeated call before
    // that keeps the progress.
    if (isJiaoBanFinish) return;
    ZonesTakePointer(true);
    isJiaoBanStart = true;
}

// The hint shows while no finger is down, and the grinder falls silent.
void CafeGameCtrl::Update() {
    if (!isJiaoBanStart || isJiaoBanFinish) return;
    const int show = stage::EventSystem::IsAnyPointerDown() ? 0 : 1;
    // Acting only on a change keeps the fade from being restarted every frame. The initial -1
    // matches neither state, so the first pass always sets the hint.
    if (show == guideShown_) return;
    guideShown_ = show;
    if (show) MyPlaySound::Stop(kGrinderSound);
    if (jiaoBanGuide) MyUGUI::Fade(jiaoBanGuide.Get(), float(show), 0.5f);
}

void CafeGameCtrl::JiaoBanEnter(int zone) {
    if (!isJiaoBanStart || isJiaoBanFinish) return;
    MyPlaySound::Play(kGrinderSound);
    // From zone 3 the next is (3 + 1) % 4 = 0. With the index at 0 the first zone accepted is 1,
    // so entering zone 0 first adds nothing.
    if (zone != (jiaoBanQiIndex + 1) % kZones) return;
    auto crank = [this](int i) -> stage::Transform* {
        return i >= 0 && i < int(jiaoBanShouBingArray.size()) ? jiaoBanShouBingArray[size_t(i)].Get() : nullptr;
    };
    if (stage::Transform* from = crank(jiaoBanQiIndex)) MyUGUI::Fade(from, 0.0f, 0.5f);
    if (stage::Transform* to = crank(zone)) MyUGUI::Fade(to, 1.0f, 0.5f);
    jiaoBanQiIndex = zone;
    ++accepted_;
    // The value is computed from the whole count, not summed up, so rounding errors do not build
    // up: 7 accepted zones give 0.35.
    jiaoBanValue = std::min(1.0f, float(accepted_) * kGrindStep);
    if (ProgressBar* bar = ProgressBar::Instance()) {
        if (!bar->isShowing) bar->ShowWithZero();
        bar->UpdateValue(jiaoBanValue, 0.2f);
    }
    if (CafeDouImage) MyUGUI::Fade(CafeDouImage.Get(), 1 - jiaoBanValue, 0.1f);
    if (CafeFenImage) MyUGUI::Fade(CafeFenImage.Get(), jiaoBanValue, 0.1f);
    // The end is tested on the integer count, not on the float. The flag is set now, not in
    // JiaoBanFinish, so entries during the 0.5 s wait neither count nor schedule a second finish.
    if (accepted_ >= kGrindSteps) {
        isJiaoBanFinish = true;
        ZonesTakePointer(false);
        Invoke("JiaoBanFinish", 0.5f);
    }
}

// Update returns early once isJiaoBanFinish is set, so the sound and the hint have to be ended
// here.
void CafeGameCtrl::JiaoBanFinish() {
    MyPlaySound::Stop(kGrinderSound);
    if (jiaoBanGuide) MyUGUI::Fade(jiaoBanGuide.Get(), 0.0f, 0.3f);
    ParticleManager::SmallSuccessEffect(GetTransform());
    if (ProgressBar* bar = ProgressBar::Instance()) bar->Hide(false);
    Invoke("ShowStep2", 1);
}

void CafeGameCtrl::ShowStep2() {
    if (CafeJiView) CafeJiView->Hide();
    if (CafeBeiView) CafeBeiView->Show();
    // The water comes 2.5 s after the last accepted zone: 0.5 s to JiaoBanFinish, 1 s to ShowStep2
    // and 1 s more.
    Invoke("FlyReShui", 1);
}

void CafeGameCtrl::FlyReShui() {
    if (reShui)
        reShui->Play();
    else
        stage::Log::Warning("CafeGameCtrl: reShui is null");
}

void CafeGameCtrl::CafeJiaoBanStart() {
    if (!stirStart_.First()) return;
    if (CafeBeiView && centerPos)
        stage::Tweens::Move(CafeBeiView->GetTransform(), centerPos->Position(), 0.5f);
    // The delay equals the length of the cup's move, so the stirrer sets off when the cup has
    // arrived. It comes even if the cup could not be moved.
    Invoke("FlyJiaoBanQi", 0.5f);
}

void CafeGameCtrl::FlyJiaoBanQi() {
    if (jiaoBanQi)
        jiaoBanQi->FlyInScreen();
    else
        stage::Log::Warning("CafeGameCtrl: jiaoBanQi is null");
}

void CafeGameCtrl::CafeJiaoBanValueSet(float value) {
    if (cafeDisplay) MyUGUI::Fade(cafeDisplay.Get(), std::clamp(value, 0.0f, 1.0f), 0.1f);
    // The order of the two tests matters: First is used up by its first call, so it may be asked
    // only at full value. A report of 0.4 stops at the left test; a second report of 1 stops at
    // the right one.
    if (value < 1 || !made_.First()) return;
    if (auto* panel = GetComponent<ViewDisplay>()) panel->Hide();
    Invoke("ReportOver", 1);
}

void CafeGameCtrl::ReportOver() {
    if (Lv6GameManager::HasInstance()) Lv6GameManager::Instance()->CafeGameOver();
}

}  // namespace wl
