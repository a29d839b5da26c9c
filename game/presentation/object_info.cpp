#include "game/presentation/object_info.h"

#include "stage/core/game_object.h"

namespace wl {

STAGE_REGISTER(ObjectInfo) {
    t.Field("name", &ObjectInfo::name);
    t.Method("EditorInitWithSelf", &ObjectInfo::EditorInitWithSelf);
}

void ObjectInfo::EditorInitWithSelf() {
    name = GetGameObject()->Name();
}

}  // namespace wl
