/*
 * Sends screenshot messages over the event bus and runs the displays that go with them. Trigger
 * broadcasts one shared record, and MyScreenShotEventBase receives it while enabled. DisplayWithSS
 * turns the event's name into showing or hiding, whereas MyScreenShowCtrl is driven by direct
 * calls and steps through its messages with delays.
 */
#include "game/photo/screen_shot_event.h"

#include "game/common/my_play_sound.h"
#include "game/photo/screen_shot_manager.h"
#include "game/presentation/view_display.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/run_state.h"

namespace wl {

STAGE_REGISTER(MyScreenShotEventBase) {}

STAGE_REGISTER(DisplayWithSS) {
    t.Field("IsActive", &DisplayWithSS::IsActive);
    t.Field("IsSameDisplay", &DisplayWithSS::IsSameDisplay);
}

STAGE_REGISTER(MyScreenShowCtrl) {
    t.Field("BeforeShowMsg", &MyScreenShowCtrl::BeforeShowMsg);
    t.Field("AfterHideMsg", &MyScreenShowCtrl::AfterHideMsg);
    t.Field("isShowing", &MyScreenShowCtrl::isShowing);
    t.Method("Play", &MyScreenShowCtrl::Play);
    t.Method("PlayInvoke", &MyScreenShowCtrl::PlayInvoke);
    t.Method("End", &MyScreenShowCtrl::End);
    t.Method("AfterHideMsgInvoke", &MyScreenShowCtrl::AfterHideMsgInvoke);
}

STAGE_REGISTER(ScreenShotShowBtn) {
    t.Method("ShowScreenShot", &ScreenShotShowBtn::ShowScreenShot);
}

STAGE_REGISTER(ScreenshotSound) {
    t.Method("Sound", &ScreenshotSound::Sound);
}

ScreenShotEvent ScreenShotEvent::e;
STAGE_RUN_STATE_RESET(SharedScreenShotEvent) {
    ScreenShotEvent::e = ScreenShotEvent();
}

void ScreenShotEvent::Trigger(const std::string& name) {
    // Each call overwrites the same record, so a listener that needs the name later has to copy
    // it.
    e.EventName = name;
    stage::Engine::Current().Bus().Broadcast(e);
}

void MyScreenShotEventBase::OnEnable() {
    subscription_ = stage::Engine::Current().Bus().Subscribe<ScreenShotEvent>(
        [this](ScreenShotEvent& event) { OnBusEvent(event); });
}

void MyScreenShotEventBase::OnDisable() {
    subscription_.Disconnect();
}

void MyScreenShotEventBase::OnBusEvent(const ScreenShotEvent& event) {
    stage::Log::Debug(" Receive message: " + event.EventName);
}

void DisplayWithSS::OnBusEvent(const ScreenShotEvent& event) {
    if (!IsActive) return;
    // With IsSameDisplay true, "OpenScreenShot" shows and "CloseScreenShot" hides; with false it
    // is the other way round. Any other name hides in both cases.
    bool show = event.EventName == "OpenScreenShot"    ? IsSameDisplay
                : event.EventName == "CloseScreenShot" ? !IsSameDisplay
                                                       : false;
    if (auto* item = GetGameObject()->GetComponent<ViewItemDisplay>()) show ? item->Show() : item->Hide();
    if (auto* view = GetGameObject()->GetComponent<ViewDisplay>()) show ? view->Show() : view->Hide();
}

void MyScreenShowCtrl::Play() {
    // Further calls are ignored until End clears the flag.
    if (isShowing) return;
    isShowing = true;
    // Read before the message goes out, so nothing the receiver does can change the delay. With a
    // target the view waits 1 s after the message; without one the delay is 0.
    bool hadTarget = BeforeShowMsg.TargetGO != nullptr;
    BeforeShowMsg.SendMessage();
    Invoke("PlayInvoke", hadTarget ? 1.0f : 0.0f);
}

void MyScreenShowCtrl::PlayInvoke() {
    if (auto* view = GetGameObject()->GetComponent<ViewDisplay>()) view->Show();
}

void MyScreenShowCtrl::End() {
    if (!isShowing) return;
    // Cleared at once and not after the delay, so Play is accepted again during the second before
    // AfterHideMsg is sent.
    isShowing = false;
    if (auto* view = GetGameObject()->GetComponent<ViewDisplay>()) view->Hide();
    Invoke("AfterHideMsgInvoke", 1.0f);
}

void MyScreenShowCtrl::AfterHideMsgInvoke() {
    AfterHideMsg.SendMessage();
}

void ScreenShotShowBtn::ShowScreenShot() {
    if (ScreenShotManager* manager = ScreenShotManager::Instance())
        manager->Show();
    else
        stage::Log::Warning("ScreenShotManager is null");
}

void ScreenshotSound::Sound() {
    stage::Log::Info("ScreenShot Sound");
    MyPlaySound::Play("拍照");
}

}  // namespace wl
