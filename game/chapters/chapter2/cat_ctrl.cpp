/*
 * Changes how the cat looks as its treatment and dressing advance, mostly by fading pictures in
 * and out. Calls go both ways between it and the chapter manager: clearing the eye and pressing
 * the finish button report to the manager, which calls back ShowSmile once the treatments are
 * done. Shoe drops arrive through the trigger listener set up in Start. The first drop sets
 * isShow, and until then a press on the finish button is ignored.
 */
#include "game/chapters/chapter2/cat_ctrl.h"

#include "game/chapters/chapter2/chapter_manager.h"
#include "game/common/my_play_sound.h"
#include "game/common/pointer_relays.h"
#include "game/interaction/trigger_activation.h"
#include "game/presentation/object_info.h"
#include "game/presentation/particle_manager.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/view_display.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(CatCtrl) {
    t.Field("eyeDirty", &CatCtrl::eyeDirty)
        .Field("smile", &CatCtrl::smile)
        .Field("xian", &CatCtrl::xian)
        .Field("shangKou", &CatCtrl::shangKou)
        .Field("shoes1", &CatCtrl::shoes1)
        .Field("shoes2", &CatCtrl::shoes2)
        .Field("xianGame", &CatCtrl::xianGame)
        .Field("shoesChangeTrigger", &CatCtrl::shoesChangeTrigger)
        .Field("finishBtn", &CatCtrl::finishBtn)
        .Field("yanDead", &CatCtrl::yanDead)
        .Field("lianDead", &CatCtrl::lianDead)
        .Field("yan", &CatCtrl::yan)
        .Field("lian", &CatCtrl::lian)
        .Field("isShow", &CatCtrl::isShow);
    t.Method("XianGameStart", &CatCtrl::XianGameStart)
        .Method("EyeClear", &CatCtrl::EyeClear)
        .Method("EyeClearEffect", &CatCtrl::EyeClearEffect)
        .Method("ShowXian", &CatCtrl::ShowXian)
        .Method("ChangeShoe", &CatCtrl::ChangeShoe)
        .Method("ShowSmile", &CatCtrl::ShowSmile)
        .Method("FinishBtnDown", &CatCtrl::FinishBtnDown);
}

namespace {
constexpr const char* kShoeSound = "换装小件";
constexpr const char* kFinishSound = "换装";

// Skips unset pictures, so a scene may leave some out, including single entries of the wound list.
void FadeTo(const stage::Ref<stage::Transform>& t, float alpha, float time) {
    if (t) MyUGUI::Fade(t.Get(), alpha, time);
}
}  // namespace

void CatCtrl::Start() {
    // The smile and the stitches start invisible; ShowSmile and ShowXian fade them in later.
    if (smile) MyUGUI::FadeImmediate(smile.Get(), 0.0f);
    if (xian) MyUGUI::FadeImmediate(xian.Get(), 0.0f);
    if (shoesChangeTrigger)
        shoesChangeTrigger->OnTrigger.AddListener(
            [this](stage::Vec3, stage::GameObject* go) { ChangeShoe(go); }, this);
    else
        stage::Log::Warning("CatCtrl: " + GetGameObject()->Path() + ": trigger is null");
    if (finishBtn)
        finishBtn->GetGameObject()->GetOrAddComponent<PointerDown>()->trigger.AddListener(
            [this] { FinishBtnDown(); }, this);
}

void CatCtrl::FinishBtnDown() {
    // A press where the hidden button waits does nothing.
    if (!isShow) return;
    MyPlaySound::Play(kFinishSound);
    ParticleManager::BigSuccess();
    Lv2GameManager::Instance()->Step2Finish();
}

void CatCtrl::XianGameStart() {
    if (xianGame) xianGame->Show();
}

void CatCtrl::EyeClear() {
    FadeTo(eyeDirty, 0, kFadeTime);
    EyeClearEffect();
    // When the eye is the last treatment to report, this call runs the manager's Step1Finish, and
    // with it ShowSmile, before it returns. The fade and the effect are therefore started first.
    Lv2GameManager::Instance()->YanYaoShuiGameOver();
}

void CatCtrl::EyeClearEffect() {
    if (eyeDirty) ParticleManager::SmallSuccessEffect(eyeDirty.Get());
}

void CatCtrl::ShowXian() {
    FadeTo(xian, 1, kFadeTime);
    if (xian) ParticleManager::SmallSuccessEffect(xian.Get());
}

void CatCtrl::ChangeShoe(stage::GameObject* go) {
    // Without an object or its ObjectInfo the pictures stay as they are, and the drop still counts
    // for the finish button below. With a name that matches no picture, both layers end up hidden.
    if (auto* info = go ? go->GetComponent<ObjectInfo>() : nullptr) {
        for (const auto& shoe : shoes1)
            if (shoe) MyUGUI::FadeImmediate(shoe.Get(), shoe->Name() == info->name ? 1.0f : 0.0f);
        for (const auto& shoe : shoes2) {
            if (!shoe) continue;
            const bool match = shoe->Name() == info->name;
            MyUGUI::FadeImmediate(shoe.Get(), match ? 1.0f : 0.0f);
            if (!match) continue;
            // The effect and sound belong to the second layer alone, so a shoe pictured once in
            // each list is celebrated once, not twice.
            ParticleManager::SmallSuccess(shoe.Get());
            MyPlaySound::Play(kShoeSound);
        }
    }
    // Later drops still change the shoes above; just the button's appearance is limited to the
    // first.
    if (isShow) return;
    isShow = true;
    if (finishBtn) finishBtn->Show();
}

// Called by the manager when the treatments are complete. The sad parts and wounds fade out over
// the same 0.5 s as the smile fades in, so the faces blend into each other.
void CatCtrl::ShowSmile() {
    FadeTo(yanDead, 0, kFadeTime);
    FadeTo(lianDead, 0, kFadeTime);
    for (const auto& wound : shangKou) FadeTo(wound, 0, kFadeTime);
    FadeTo(smile, 1, kFadeTime);
    if (smile) ParticleManager::SmallSuccessEffect(smile.Get());
}

}  // namespace wl
