/*
 * Registers the four abstract canvas component types with the type registry.
 */
#include "stage/render/canvas_parts.h"

namespace stage {

STAGE_REGISTER(CanvasLayer) {}
STAGE_REGISTER(CanvasFade) {}
STAGE_REGISTER(CanvasDrawable) {}
STAGE_REGISTER(CanvasClip) {}

}  // namespace stage
