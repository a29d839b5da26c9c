/*
 * Runs the stage_generated registration first, then adds GraphicRaycaster::Make as a default
 * raycaster for event systems.
 */
#include "stage/register_types.h"

#include "stage/input/event_system.h"
#include "stage/ui/graphic_raycaster.h"

namespace stage_generated {
void RegisterTypes();
}

namespace stage {

void RegisterTypes() {
    stage_generated::RegisterTypes();
    EventSystem::AddDefaultRaycaster(&GraphicRaycaster::Make);
}

}  // namespace stage
