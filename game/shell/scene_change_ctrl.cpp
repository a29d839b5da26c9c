/*
 * Turns button clicks into requests to the shared scene loader, for two fixed scenes or for the
 * one now active.
 */
#include "game/shell/scene_change_ctrl.h"

#include "game/shell/my_scene_loader.h"
#include "stage/core/engine.h"
#include "stage/core/scene.h"
#include "stage/ui/button.h"

namespace wl {

STAGE_REGISTER(SceneChangeCtrl) {
    t.Method("ToMap", &SceneChangeCtrl::ToMap).Method("ToStart", &SceneChangeCtrl::ToStart);
}
STAGE_REGISTER(ReloadScene) {}

void SceneChangeCtrl::ToMap() {
    MySceneLoader::LoadScene("Map");
}
void SceneChangeCtrl::ToStart() {
    MySceneLoader::LoadScene("Start");
}

void ReloadScene::Start() {
    auto* button = GetGameObject()->GetOrAddComponent<stage::Button>();
    button->onClick.AddListener([] {
        // Looked up on each click rather than captured in Start; without an active scene the click
        // does nothing.
        stage::Scene* scene = stage::Engine::Current().Scenes().ActiveScene();
        if (scene) MySceneLoader::LoadScene(scene->Name());
    });
}

}  // namespace wl
