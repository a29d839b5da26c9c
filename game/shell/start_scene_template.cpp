/*
 * Runs the start screen: sets up the start button, starts the music and the title, and brings in
 * the detail panel after a delay. A click gives a sound and an effect at once, and the change to
 * the map follows 1.5 seconds later through ToMap.
 */
#include "game/shell/start_scene_template.h"

#include "game/common/my_play_sound.h"
#include "game/presentation/music_btn_script.h"
#include "game/presentation/ui_loop_anims.h"
#include "game/shell/my_scene_loader.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/settings_store.h"
#include "stage/ui/button.h"

namespace wl {

STAGE_REGISTER(StartSceneTemplate) {
    t.Field("startBtn", &StartSceneTemplate::startBtn)
        .Field("EffectTemplate", &StartSceneTemplate::EffectTemplate)
        .Field("title", &StartSceneTemplate::title)
        .Field("detailView", &StartSceneTemplate::detailView)
        .Field("musicBtn", &StartSceneTemplate::musicBtn)
        .Field("moreBtn", &StartSceneTemplate::moreBtn)
        .Field("BGMusic", &StartSceneTemplate::BGMusic);
    // Start and StartBtnClick pass "DetailDisplay" and "ToMap" to Invoke as text, which the
    // compiler does not check, so a rename has to change those calls too.
    t.Method("StartBtnClick", &StartSceneTemplate::StartBtnClick)
        .Method("ToMap", &StartSceneTemplate::ToMap)
        .Method("TitleDisplay", &StartSceneTemplate::TitleDisplay)
        .Method("DetailDisplay", &StartSceneTemplate::DetailDisplay);
}

void StartSceneTemplate::Start() {
    if (startBtn) {
        stage::GameObject* button = startBtn->GetGameObject();
        button->GetOrAddComponent<stage::Button>()->onClick.AddListener([this] { StartBtnClick(); }, this);
        auto* pulse = button->GetOrAddComponent<UIScaleAnim>();
        pulse->scaleMin = {0.9f, 0.9f, 1};
        pulse->scaleMax = {1.2f, 1.2f, 1};
        // Equal limits leave no spread in the duration.
        pulse->durationMin = pulse->durationMax = 1;
        pulse->autoStart = true;
    } else {
        stage::Log::Warning("StartSceneTemplate: startBtn is null");
    }
    PlayBackgroundMusic(BGMusic, "StartSceneTemplate");
    TitleDisplay();
    Invoke("DetailDisplay", 1.5f);
}

void StartSceneTemplate::DetailDisplay() {
    if (detailView) detailView->Show();
}

void StartSceneTemplate::StartBtnClick() {
    MyPlaySound::Play("xiaochenggong", 0);
    // Scheduled before the checks below, so a missing button or effect costs only the effect and
    // the map still opens.
    Invoke("ToMap", 1.5f);
    if (!startBtn) {
        stage::Log::Error("StartSceneTemplate: startBtn is null, no click effect");
        return;
    }
    if (stage::GameObject* effect = EffectTemplate.Get()) {
        stage::GameObject* copy = stage::Instantiate(effect, startBtn->GetGameObject());
        // Placed on the button's position explicitly, whatever offset the template carries.
        if (copy) copy->GetTransform()->SetPosition(startBtn->Position());
    }
}

void StartSceneTemplate::TitleDisplay() {
    if (title) title->Play();
}

void StartSceneTemplate::ToMap() {
    // Stored before the scene change is requested, so the next scene can already read it.
    stage::Engine::Current().Store().SetInt("ShowOpening", 1);
    MySceneLoader::LoadScene("Map");
}

}  // namespace wl
