/*
 * Requests a window whose drawable can have more pixels than its size.
 */
#include <SDL.h>

#include "stage/render/window_flags.h"

namespace stage {

uint32_t PlatformWindowFlags() {
    return SDL_WINDOW_ALLOW_HIGHDPI;
}

}  // namespace stage
