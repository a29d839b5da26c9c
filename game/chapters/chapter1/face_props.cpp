/*
 * Shows and hides a foam effect through whichever display its object has, and plays the sound
 * named on a tool.
 */
#include "game/chapters/chapter1/face_props.h"

#include "game/common/my_play_sound.h"
#include "game/presentation/view_item_display.h"
#include "stage/render/particle_system.h"

namespace wl {

STAGE_REGISTER(PaoPaoItem) {
    t.Field("particle", &PaoPaoItem::particle);
    t.Method("AnimPlay", &PaoPaoItem::AnimPlay).Method("AnimStop", &PaoPaoItem::AnimStop);
}
STAGE_REGISTER(XiMianNaiCtrl) {
    t.Field("SoundName", &XiMianNaiCtrl::SoundName);
    t.Method("PlaySound", &XiMianNaiCtrl::PlaySound);
}

void PaoPaoItem::AnimPlay() {
    if (particle) {
        particle->GetGameObject()->SetActive(true);
        particle->Play();
    } else {
        // Without a particle system the object's own view stands in, added here when absent.
        // AnimStop merely looks one up, so stopping foam that was not played adds nothing.
        auto* view = GetGameObject()->GetOrAddComponent<ViewItemDisplay>();
        if (!view->isShowing()) view->Show();
    }
    MyPlaySound::Play("doudou");
}

void PaoPaoItem::AnimStop() {
    if (particle) {
        particle->Stop();
        particle->GetGameObject()->SetActive(false);
    } else if (auto* view = GetGameObject()->GetComponent<ViewItemDisplay>()) {
        view->Hide();
    }
}

void XiMianNaiCtrl::PlaySound() {
    // An empty name means a silent tool.
    if (!SoundName.empty()) MyPlaySound::Play(SoundName);
}

}  // namespace wl
