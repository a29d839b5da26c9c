#include "game/shell/start_scene_template.h"

#include "game/common/my_play_sound.h"
#include "game/shell/my_scene_loader.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/settings_store.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/button.h"

namespace wl {

STAGE_REGISTER(StartSceneTemplate) {
    t.Field("startBtn", &StartSceneTemplate::startBtn)
        .Field("EffectTemplate", &StartSceneTemplate::EffectTemplate)
        .Field("title", &StartSceneTemplate::title);
    t.Method("StartBtnClick", &StartSceneTemplate::StartBtnClick)
        .Method("ToMap", &StartSceneTemplate::ToMap)
        .Method("TitleDisplay", &StartSceneTemplate::TitleDisplay);
}

void StartSceneTemplate::Start() {
    TitleDisplay();
    if (!startBtn) return;
    auto* button = startBtn->GetGameObject()->GetOrAddComponent<stage::Button>();
    button->onClick.AddListener([this] { StartBtnClick(); }, this);
    // The start button pulses between 0.9 and 1.2.
    startBtn->SetLocalScale({0.9f, 0.9f, 1});
    stage::Tweens::Scale(startBtn.Get(), stage::Vec3{1.2f, 1.2f, 1}, 1.0f)
        .SetEase(stage::Ease::InOutSine)
        .SetLoops(-1, stage::LoopType::Yoyo);
}

void StartSceneTemplate::StartBtnClick() {
    MyPlaySound::Play("xiaochenggong", 0);
    Invoke("ToMap", 1.5f);
    if (!startBtn) {
        stage::Log::Error("StartSceneTemplate: startBtn is null, no click effect");
        return;
    }
    if (stage::GameObject* effect = EffectTemplate.Get()) {
        stage::GameObject* copy = stage::Instantiate(effect, startBtn->GetGameObject());
        if (copy) copy->GetTransform()->SetPosition(startBtn->Position());
    }
}

void StartSceneTemplate::TitleDisplay() {
    if (title) title->Play();
}

void StartSceneTemplate::ToMap() {
    stage::Engine::Current().Store().SetInt("ShowOpening", 1);
    MySceneLoader::LoadScene("Map");
}

}  // namespace wl
