/*
 * Opens and closes the photo screen and drives its preview. Show() and Hide() mirror each other:
 * both set the open flag, switch the banner, announce the change on the event bus and then turn
 * the object's ViewDisplay on or off. ShowPreview() and ShareImg() work through the linked
 * validationCanvas and just log a warning without one. Other code reaches the current manager
 * through a shared reference that Awake() sets.
 */
#include "game/photo/screen_shot_manager.h"

#include "game/common/my_ad_event.h"
#include "game/photo/my_validation_canvas.h"
#include "game/photo/screen_shot_event.h"
#include "game/presentation/view_display.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/log.h"
#include "stage/core/run_state.h"

namespace wl {

STAGE_REGISTER(ScreenShotManager) {
    t.Field("isInstance", &ScreenShotManager::isInstance);
    t.Field("screenshotTaker", &ScreenShotManager::screenshotTaker);
    t.Field("validationCanvas", &ScreenShotManager::validationCanvas);
    t.Field("FinishEvent", &ScreenShotManager::FinishEvent);
    t.Method("Show", &ScreenShotManager::Show);
    t.Method("Hide", &ScreenShotManager::Hide);
    t.Method("ShowPreview", &ScreenShotManager::ShowPreview);
    t.Method("ShareImg", &ScreenShotManager::ShareImg);
}

namespace {
stage::Ref<ScreenShotManager> g_instance;
STAGE_RUN_STATE_RESET(ScreenShotManagerInstance) {
    g_instance = nullptr;
}
}  // namespace

ScreenShotManager* ScreenShotManager::Instance() {
    return g_instance.Get();
}

// A manager registers itself only with isInstance set; when several do, the last to wake replaces
// the earlier one.
void ScreenShotManager::Awake() {
    if (isInstance) g_instance = this;
}

void ScreenShotManager::OnDestroy() {
    // A manager that has already been replaced must not clear its successor's reference.
    if (g_instance.Get() == this) g_instance = nullptr;
}

void ScreenShotManager::Show() {
    // Set before the announcement, so a handler that asks IsOpen() gets the new state.
    open_ = true;
    MyADEvent::HideBanner();
    ScreenShotEvent::SendEvent(true);
    if (auto* view = GetGameObject()->GetComponent<ViewDisplay>()) view->Show();
}

void ScreenShotManager::Hide() {
    open_ = false;
    MyADEvent::ShowBanner();
    ScreenShotEvent::SendEvent(false);
    if (auto* view = GetGameObject()->GetComponent<ViewDisplay>()) view->Hide();
    // Runs last, when the flag is cleared and the closing has been announced.
    FinishEvent.Invoke();
}

void ScreenShotManager::ShowPreview() {
    MyValidationCanvas* preview = validationCanvas.Get();
    if (!preview) {
        stage::Log::Warning("validationCanvas is null");
        return;
    }
    preview->Capture();
    ViewItemDisplay* display = preview->GetGameObject()->GetComponent<ViewItemDisplay>();
    // Added on first use; later previews find the same component.
    if (!display) display = preview->GetGameObject()->AddComponent<ViewItemDisplay>();
    display->Show();
}

void ScreenShotManager::ShareImg() {
    if (MyValidationCanvas* preview = validationCanvas.Get())
        preview->Share();
    else
        stage::Log::Warning("validationCanvas is null");
}

}  // namespace wl
