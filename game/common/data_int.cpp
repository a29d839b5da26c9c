/*
 * Registers the four integer fields by name so that scene data can set them.
 */
#include "game/common/data_int.h"

namespace wl {

STAGE_REGISTER(DataInt) {
    t.Field("TypeId", &DataInt::TypeId)
        .Field("Index", &DataInt::Index)
        .Field("intValue1", &DataInt::intValue1)
        .Field("intValue2", &DataInt::intValue2);
}

}  // namespace wl
