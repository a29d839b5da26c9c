/*
 * Registers the name so that scene data can set it; nothing else happens here.
 */
#include "game/presentation/object_info.h"

namespace wl {

STAGE_REGISTER(ObjectInfo) {
    t.Field("name", &ObjectInfo::name);
}

}  // namespace wl
