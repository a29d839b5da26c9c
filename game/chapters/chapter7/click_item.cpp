/*
 * Turns a press on a hidden thing into a hit or a miss in FindItemGame. OnPointerDown checks the
 * game state, spends the thing's single press, asks IsTarget and then either hands over to MoveTo
 * or shakes the thing. The particle effect plays in both cases, until ParticleStop hides it.
 */
#include "game/chapters/chapter7/click_item.h"

#include "game/chapters/chapter7/find_item_game.h"
#include "game/common/my_play_sound.h"
#include "game/presentation/object_info.h"
#include "game/presentation/ui_effects.h"

namespace wl {

STAGE_REGISTER(Lv7ClickItem) {
    t.Field("particle", &Lv7ClickItem::particle);
    t.Method("ParticleStop", &Lv7ClickItem::ParticleStop);
}

// Null when there is no child or the first child has no particle system, so both callers test the
// result.
stage::ParticleSystem* Lv7ClickItem::Particle() const {
    if (particle) return particle.Get();
    stage::Transform* tran = GetTransform();
    if (tran->ChildCount() == 0) return nullptr;
    return tran->GetChild(0)->GetGameObject()->GetComponent<stage::ParticleSystem>();
}

void Lv7ClickItem::OnPointerDown(stage::PointerEventData&) {
    FindItemGame* game = FindItemGame::Instance();
    if (!game->Playing() || game->Finished()) return;
    if (!pressed_.First()) return;
    game->NoteTap();
    auto* info = GetComponent<ObjectInfo>();
    if (info && game->IsTarget(info)) {
        MyPlaySound::Play("doudou");
        game->MoveTo(info);
    } else {
        MyUGUI::PunchRotation(GetTransform());
        MyPlaySound::PlayDef(SoundName::Error);
    }
    if (stage::ParticleSystem* p = Particle()) {
        p->GetGameObject()->SetActive(true);
        p->Play();
    }
}

void Lv7ClickItem::ParticleStop() {
    if (stage::ParticleSystem* p = Particle()) {
        p->Stop();
        p->GetGameObject()->SetActive(false);
    }
}

}  // namespace wl
