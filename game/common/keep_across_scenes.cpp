/*
 * Keeps the first object to wake with a given key across scene changes and destroys later ones,
 * using a key list shared for the run.
 */
#include "game/common/keep_across_scenes.h"

#include <algorithm>

#include "stage/core/log.h"
#include "stage/core/run_state.h"

namespace wl {

std::vector<std::string> DontDestoryGO::keyNameList;
STAGE_RUN_STATE_RESET(KeptKeys) {
    DontDestoryGO::keyNameList.clear();
}

STAGE_REGISTER(DontDestoryGO) {
    t.Field("keyName", &DontDestoryGO::keyName);
}

void DontDestoryGO::Awake() {
    // Must precede the search, so that objects without a key are compared by name.
    if (keyName.empty()) keyName = GetGameObject()->Name();
    if (std::find(keyNameList.begin(), keyNameList.end(), keyName) != keyNameList.end()) {
        stage::Log::Info("重复的DontDestoryGO" + keyName);
        stage::Destroy(GetGameObject());
        return;
    }
    keyNameList.push_back(keyName);
    stage::DontDestroyOnLoad(GetGameObject());
}

}  // namespace wl
