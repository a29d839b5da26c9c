/*
 * Keeps a single highlight object and moves it from button to button. Instance() hands out the
 * existing one or builds it from the template; Place() does the moving, and both Show() overloads
 * go through it before adding the sound and the delayed burst.
 */
#include "game/interaction/item_select_effect_bg.h"

#include "game/common/my_play_sound.h"
#include "game/common/object_tools.h"
#include "game/presentation/particle_manager.h"
#include "stage/core/log.h"
#include "stage/ui/image.h"

namespace wl {

STAGE_REGISTER(ItemSelectEffectBG) {
    t.Method("ShowParticle", &ItemSelectEffectBG::ShowParticle);
}

ItemSelectEffectBG* ItemSelectEffectBG::Instance() {
    if (instance) return instance.Get();
    stage::GameObject* go =
        ObjectTools::CreateEntity(std::string(kTemplate), static_cast<stage::GameObject*>(nullptr));
    if (!go) return nullptr;
    go->GetTransform()->SetLocalScale({1, 1, 1});
    // The frame is decoration only: as a raycast target it could take presses meant for the
    // button.
    if (auto* image = go->GetComponent<stage::Image>()) image->raycastTarget = false;
    auto* highlight = go->GetOrAddComponent<ItemSelectEffectBG>();
    instance = highlight;
    return highlight;
}

void ItemSelectEffectBG::Place(stage::Transform* parent) {
    if (!parent) {
        stage::Log::Warning("ItemSelectEffectBG: no parent to show under");
        return;
    }
    stage::Transform* t = GetTransform();
    t->SetParent(parent, false);
    t->SetAsFirstSibling();
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
}

void ItemSelectEffectBG::Show(stage::Transform* parent) {
    Place(parent);
    if (!parent) return;
    Invoke("ShowParticle", kParticleDelay);
    MyPlaySound::PlayDef(SoundName::Btn);
}

void ItemSelectEffectBG::Show(stage::Transform* parent, stage::Vec3 position) {
    // The burst reads the highlight's position when it fires, kParticleDelay after this call, so
    // it appears at the position set below.
    Show(parent);
    if (parent) GetTransform()->SetPosition(position);
}

void ItemSelectEffectBG::ShowParticle() {
    ParticleManager::Show(GetTransform()->Position(), ParticleName::SmallSuccess);
}

}  // namespace wl
