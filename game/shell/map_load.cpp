/*
 * Scrolls the map once, at start, to the height of the player's last level.
 */
#include "game/shell/map_load.h"

#include <algorithm>

#include "game/shell/map_scene_template.h"
#include "game/shell/player_save_data.h"
#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(MapLoad) {
    t.Field("mapScene", &MapLoad::mapScene).Field("scrollRect", &MapLoad::scrollRect);
}

void MapLoad::Start() {
    if (!mapScene || !scrollRect) {
        stage::Log::Warning("MapLoad: mapScene or scrollRect is null");
        return;
    }
    const int n = int(mapScene->marks.size());
    if (n == 0) return;
    // Clamped so the position stays within 0 to 1: level 30 of 120 marks gives 0.25. The check
    // above rules out dividing by zero.
    const int c = std::clamp(PlayerSaveData::GetLastLevel(), 0, n);
    scrollRect->SetVerticalNormalizedPosition(float(c) / float(n));
}

}  // namespace wl
