/*
 * Adds nothing: a result of 0 sets no extra window flag.
 */
#include "stage/render/window_flags.h"

namespace stage {

uint32_t PlatformWindowFlags() {
    return 0;
}

}  // namespace stage
