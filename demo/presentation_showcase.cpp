/*
 * Runs a tutorial-like loop around one button. Start shows the panel, subscribes OnButton to the
 * click and schedules ShowHint; each press ends the current hand, rewards the player and schedules
 * ShowGlide, which keeps rescheduling itself. Delayed steps are named by string, and those strings
 * must match the method names registered below.
 */
#include "demo/presentation_showcase.h"

#include "game/common/my_play_sound.h"
#include "game/interaction/guide.h"
#include "game/presentation/particle_manager.h"

namespace demo {

using namespace wl;

STAGE_REGISTER(PresentationShowcase) {
    t.Field("panel", &PresentationShowcase::panel)
        .Field("button", &PresentationShowcase::button)
        .Field("glideFrom", &PresentationShowcase::glideFrom)
        .Field("glideTo", &PresentationShowcase::glideTo)
        .Field("hintDelay", &PresentationShowcase::hintDelay);
    t.Method("ShowHint", &PresentationShowcase::ShowHint)
        .Method("OnButton", &PresentationShowcase::OnButton)
        .Method("ShowGlide", &PresentationShowcase::ShowGlide);
}

void PresentationShowcase::Start() {
    if (panel) panel->Show();
    if (button) {
        button->onClick.AddListener([this] { OnButton(); }, this);
    }
    Invoke("ShowHint", hintDelay);
}

void PresentationShowcase::ShowHint() {
    if (Guide* guide = Guide::Instance(); guide && button) guide->CreateAt(button->GetTransform());
}

void PresentationShowcase::OnButton() {
    ++presses_;
    if (Guide* guide = Guide::Instance()) guide->End();
    if (button) {
        // presses_ has already been raised, so presses 3 and 6 get the big effect, while 1, 2, 4
        // and 5 burst at the button.
        if (presses_ % 3 == 0)
            ParticleManager::BigSuccess();
        else
            ParticleManager::Success(button->GetTransform());
    }
    MyPlaySound::PlayDef(SoundName::Cheer, 0);
    // ShowGlide re-arms itself every 2.5 s; without this cancel each press would add another
    // repeating chain beside the old one.
    CancelInvoke("ShowGlide");
    Invoke("ShowGlide", 1.0f);
}

void PresentationShowcase::ShowGlide() {
    if (Guide* guide = Guide::Instance(); guide && glideFrom && glideTo)
        guide->CreateAt(glideFrom.Get(), glideTo.Get());
    // The hint glides again until the player presses the button once more.
    Invoke("ShowGlide", 2.5f);
}

}  // namespace demo
