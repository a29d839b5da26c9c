#pragma once
// Internal to stage/render: what the platform adds to the flags of the game's window.
#include <cstdint>

namespace stage {

// Nothing on desktop; in the browser, drawing at the display's pixel ratio (the canvas'
// pixels are CSS pixels times devicePixelRatio), so text and art stay sharp on phones.
uint32_t PlatformWindowFlags();

}  // namespace stage
