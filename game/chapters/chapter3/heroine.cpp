/*
 * Shows and hides the heroine and the things she carries, entirely through fades, effects and
 * timers. Start hides the items still to be won, and the Show methods bring them in one at a time
 * as the chapter calls for them. PlayFaZhen and the smoke methods fade her whole transform, so
 * their timings matter to callers that wait for her. The two smoke directions share one particle
 * system and cancel each other's pending fade.
 */
#include "game/chapters/chapter3/heroine.h"

#include "game/common/my_play_sound.h"
#include "game/presentation/particle_manager.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/ui_rotate_anims.h"
#include "game/presentation/view_item_display.h"
#include "stage/render/particle_system.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(Lv3PeopleCtrl) {
    t.Field("magicWand", &Lv3PeopleCtrl::magicWand)
        .Field("shuiJingQiu", &Lv3PeopleCtrl::shuiJingQiu)
        .Field("faPao", &Lv3PeopleCtrl::faPao)
        .Field("juanZhou", &Lv3PeopleCtrl::juanZhou)
        .Field("faZhenPack", &Lv3PeopleCtrl::faZhenPack)
        .Field("fazhens", &Lv3PeopleCtrl::fazhens)
        .Field("smokeParticle", &Lv3PeopleCtrl::smokeParticle);
    t.Method("ShowMagicWand", &Lv3PeopleCtrl::ShowMagicWand)
        .Method("ShowQiu", &Lv3PeopleCtrl::ShowQiu)
        .Method("ShowFaPao", &Lv3PeopleCtrl::ShowFaPao)
        .Method("ShowJuanZhou", &Lv3PeopleCtrl::ShowJuanZhou)
        .Method("PlayFaZhen", &Lv3PeopleCtrl::PlayFaZhen)
        .Method("SmokeShow", &Lv3PeopleCtrl::SmokeShow)
        .Method("SmokeHide", &Lv3PeopleCtrl::SmokeHide)
        .Method("SmokeFadeIn", &Lv3PeopleCtrl::SmokeFadeIn)
        .Method("SmokeFadeOut", &Lv3PeopleCtrl::SmokeFadeOut);
}

void Lv3PeopleCtrl::Start() {
    // The wand is not in this list: it is a ViewItemDisplay and appears through its own Show().
    for (const auto* item : {&shuiJingQiu, &faPao, &juanZhou, &faZhenPack})
        if (*item) MyUGUI::FadeImmediate(item->Get(), 0.0f);
}

// An item not set in the scene is skipped together with its effect.
void Lv3PeopleCtrl::Gain(const stage::Ref<stage::Transform>& item) {
    if (!item) return;
    MyUGUI::Fade(item.Get(), 1.0f, 0.5f);
    ParticleManager::SmallSuccessEffect(item.Get());
}

void Lv3PeopleCtrl::ShowMagicWand() {
    if (!magicWand) return;
    magicWand->Show();
    ParticleManager::SmallSuccessEffect(magicWand->GetTransform());
}

void Lv3PeopleCtrl::ShowQiu() { Gain(shuiJingQiu); }
void Lv3PeopleCtrl::ShowFaPao() { Gain(faPao); }
void Lv3PeopleCtrl::ShowJuanZhou() { Gain(juanZhou); }

void Lv3PeopleCtrl::PlayFaZhen() {
    if (faZhenPack) {
        stage::Transform* pack = faZhenPack.Get();
        MyUGUI::Fade(pack, 1.0f, 0.5f);
        // The callback holds a Ref and tests it, because the pack may be gone when the scaling
        // ends.
        stage::Ref<stage::Transform> p = faZhenPack;
        // The pack shrinks for 1 s, rests for 1 s and then fades for 3 s, so it is gone 5 s after
        // the start.
        stage::Tweens::Scale(pack, stage::Vec3{0.3f, 0.3f, 1}, 1).OnComplete([p] {
            if (p) MyUGUI::Fade(p.Get(), 0.0f, 3).SetDelay(1);
        }, pack);
    }
    MyPlaySound::Play("施法");
    for (const auto& circle : fazhens)
        if (circle) circle->PlayAnim();
    stage::Transform* self = GetTransform();
    // She fades out from 1 s to 1.5 s and back in from 2 s to 3.5 s.
    // Lv3GameManager::HeiPaoGameOver waits those 3.5 s, so change both together.
    MyUGUI::Fade(self, 0.0f, 0.5f).SetDelay(1);
    MyUGUI::Fade(self, 1.0f, 1.5f).SetDelay(2);
}

void Lv3PeopleCtrl::ShowSmokeParticle() {
    if (!smokeParticle) return;
    stage::GameObject* go = smokeParticle->GetGameObject();
    // Switching off and on leaves the object active whatever its state was before.
    go->SetActive(false);
    go->SetActive(true);
    smokeParticle->Play();
}

void Lv3PeopleCtrl::SmokeShow() {
    ShowSmokeParticle();
    // The last call wins. If SmokeHide came 0.5 s earlier, its fade-out is still pending and would
    // hide her again, so it is dropped and only the fade-in runs.
    CancelInvoke("SmokeFadeOut");
    Invoke("SmokeFadeIn", kSmokeFadeDelay);
}

void Lv3PeopleCtrl::SmokeHide() {
    ShowSmokeParticle();
    CancelInvoke("SmokeFadeIn");
    // The delay lets the smoke cover her before she disappears behind it.
    Invoke("SmokeFadeOut", kSmokeFadeDelay);
}

void Lv3PeopleCtrl::SmokeFadeIn() { MyUGUI::Fade(GetTransform(), 1.0f, 0.2f); }
void Lv3PeopleCtrl::SmokeFadeOut() { MyUGUI::Fade(GetTransform(), 0.0f, 0.2f); }

}  // namespace wl
