/*
 * Destroys the owning object; DestorySelf is registered because Start passes its name to Invoke.
 */
#include "game/common/destroy_by_time.h"

#include "stage/core/game_object.h"

namespace wl {

STAGE_REGISTER(DestroyByTime) {
    t.Field("time", &DestroyByTime::time);
    t.Method("DestorySelf", &DestroyByTime::DestorySelf);
}

void DestroyByTime::DestorySelf() {
    stage::Destroy(GetGameObject());
}

}  // namespace wl
