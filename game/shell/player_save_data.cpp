/*
 * Reads and writes two integers directly in the engine's settings store, keeping no copy in
 * memory.
 */
#include "game/shell/player_save_data.h"

#include "stage/core/engine.h"
#include "stage/core/settings_store.h"

namespace wl {

namespace {
stage::SettingsStore& Store() {
    return stage::Engine::Current().Store();
}
}  // namespace

int PlayerSaveData::GetLastLevel() {
    return Store().GetInt("LastLevel", 0);
}
void PlayerSaveData::SetLastLevel(int value) {
    Store().SetInt("LastLevel", value);
}

int PlayerSaveData::GetPassedLevel() {
    int v = Store().GetInt("PassedLevel", 0);
    return v < 0 ? 0 : v;
}

void PlayerSaveData::SetPassedLevel(int value) {
    // The getter has already turned a negative stored value into 0, so passing 0 over a stored -5
    // writes nothing.
    if (value > GetPassedLevel()) Store().SetInt("PassedLevel", value);
}

}  // namespace wl
