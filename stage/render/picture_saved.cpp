/*
 * Ignores the path, because no further step follows a save.
 */
#include "stage/render/picture_saved.h"

namespace stage {

void PictureSaved(const std::string&) {}

}  // namespace stage
