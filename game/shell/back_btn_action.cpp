/*
 * Watches for the back key every frame and acts by the type set on the screen: it loads the Start
 * or Map scene, or asks the plug-in for a page. On exit screens a static flag picks the page, so
 * the choice is shared by all such screens and outlasts scene changes.
 */
#include "game/shell/back_btn_action.h"

#include "game/services/android_plugin.h"
#include "game/services/plugin_dialog.h"
#include "game/shell/my_scene_loader.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/run_state.h"
#include "stage/input/input.h"

namespace wl {

bool GameSceneRunManager::IsFirstClickExitBtn = true;
// A static would otherwise keep its value, and a new run would skip the common page.
STAGE_RUN_STATE_RESET(FirstExitClick) {
    GameSceneRunManager::IsFirstClickExitBtn = true;
}

STAGE_REGISTER(BackBtnAction) {
    t.Field("backActionType", &BackBtnAction::backActionType);
}
STAGE_REGISTER(GameSceneRunManager) {
    t.Method("Play", &GameSceneRunManager::Play);
}

void GameSceneRunManager::Start() {
    stage::DontDestroyOnLoad(GetGameObject());
}

void BackBtnAction::Update() {
    if (!stage::Input::BackKeyDown()) return;
    // An open page of the plug-in takes the back key itself, as on a phone.
    if (PluginDialog::AnyOpen()) return;
    switch (backActionType) {
        case BackActionType::BackToStart:
            MySceneLoader::LoadScene("Start");
            break;
        case BackActionType::BackToMap:
            MySceneLoader::LoadScene("Map");
            break;
        case BackActionType::ExitGame:
            // The first press on any exit screen asks for ShowCommon, every later one for
            // ShowExit. Presses taken by an open dialog return earlier and do not use up the
            // first.
            if (GameSceneRunManager::IsFirstClickExitBtn) {
                GameSceneRunManager::IsFirstClickExitBtn = false;
                stage::Log::Info("Back key: first press, showing the common page");
                AndroidPlugin::Call("ShowCommon");
            } else {
                stage::Log::Info("Back key: showing the exit dialog");
                AndroidPlugin::Call("ShowExit");
            }
            break;
    }
}

}  // namespace wl
