#include "game/interaction/pointer_input.h"

#include "game/presentation/coordinate_conversion.h"
#include "stage/core/transform.h"

namespace wl {

stage::Vec3 PointerInput::World(stage::Vec2 screen) {
    stage::Vec2 w = CoordinateConversion::Screen2World({screen.x, screen.y, 0});
    return {w.x, w.y, 0};
}

void PointerInput::MoveUnder(stage::Transform* t, stage::Vec2 screen) {
    if (!t) return;
    t->SetPosition(World(screen));
    stage::Vec3 local = t->LocalPosition();
    t->SetLocalPosition({local.x, local.y, 0});
}

}  // namespace wl
