/*
 * Reads the pointer with touch taking precedence over the mouse, and converts it to world space
 * for placing objects.
 */
#include "game/interaction/pointer_input.h"

#include "game/presentation/coordinate_conversion.h"
#include "stage/core/transform.h"
#include "stage/input/input.h"

namespace wl {

bool PointerInput::Held() {
    return stage::Input::GetMouseButton(0) || stage::Input::TouchCount() > 0;
}

stage::Vec2 PointerInput::Screen() {
    if (stage::Input::TouchCount() > 0) return stage::Input::GetTouch(0).position;
    return stage::Input::MousePosition();
}

stage::Vec3 PointerInput::World() {
    stage::Vec2 p = Screen();
    stage::Vec2 w = CoordinateConversion::Screen2World({p.x, p.y, 0});
    return {w.x, w.y, 0};
}

void PointerInput::MoveUnder(stage::Transform* t) {
    if (!t) return;
    t->SetPosition(World());
    // A parent off the z = 0 plane gives the object a local z other than 0 after the world
    // placement, so it is flattened in a second step.
    stage::Vec3 local = t->LocalPosition();
    t->SetLocalPosition({local.x, local.y, 0});
}

}  // namespace wl
