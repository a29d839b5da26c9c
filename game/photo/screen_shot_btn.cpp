/*
 * Turns a button click into a photo through two chained delayed calls. Click itself only hides the
 * banner and queues the rest. Finish stands apart from that chain and just raises finEvent.
 */
#include "game/photo/screen_shot_btn.h"

#include "game/common/my_ad_event.h"
#include "game/common/my_delay_invoke.h"
#include "game/common/my_play_sound.h"
#include "game/photo/my_validation_canvas.h"
#include "stage/core/log.h"
#include "stage/ui/button.h"

namespace wl {

STAGE_REGISTER(ScreenShotBtn) {
    t.Field("finEvent", &ScreenShotBtn::finEvent);
    t.Method("Click", &ScreenShotBtn::Click);
    t.Method("Finish", &ScreenShotBtn::Finish);
}

void ScreenShotBtn::Start() {
    if (auto* button = GetGameObject()->GetComponent<stage::Button>())
        button->onClick.AddListener([this] { Click(); }, this);
}

void ScreenShotBtn::Click() {
    MyADEvent::HideBanner();
    MyDelayInvoke::Run(
        0.01f,
        [] {
            MyPlaySound::Play("拍照");
            if (MyValidationCanvas* preview = MyValidationCanvas::Instance())
                preview->Capture();
            else
                stage::Log::Warning("MyValidationCanvas is null");
            // Queued with an empty owner, while the outer call belongs to this button, so the
            // banner's return is not tied to the button. It is also queued when there is no
            // preview.
            MyDelayInvoke::Run(0.01f, [] { MyADEvent::ShowBanner(); }, stage::Owner());
        },
        this);
}

void ScreenShotBtn::Finish() {
    finEvent.Invoke();
}

}  // namespace wl
