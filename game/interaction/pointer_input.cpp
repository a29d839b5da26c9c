#include "game/interaction/pointer_input.h"

#include <algorithm>

#include "game/presentation/coordinate_conversion.h"
#include "stage/core/transform.h"
#include "stage/input/input.h"
#include "stage/platform/screen.h"

namespace wl {

bool PointerInput::Held() {
    return stage::Input::GetMouseButton(0) || stage::Input::TouchCount() > 0;
}

stage::Vec2 PointerInput::Screen() {
    const stage::Vec2 p = stage::Input::TouchCount() > 0 ? stage::Input::GetTouch(0).position
                                                          : stage::Input::MousePosition();
    const float w = float(std::max(stage::Screen::Width(), 1) - 1);
    const float h = float(std::max(stage::Screen::Height(), 1) - 1);
    return {std::clamp(p.x, 0.0f, w), std::clamp(p.y, 0.0f, h)};
}

stage::Vec3 PointerInput::World() {
    stage::Vec2 p = Screen();
    stage::Vec2 w = CoordinateConversion::Screen2World({p.x, p.y, 0});
    return {w.x, w.y, 0};
}

void PointerInput::MoveUnder(stage::Transform* t) {
    if (!t) return;
    t->SetPosition(World());
    stage::Vec3 local = t->LocalPosition();
    t->SetLocalPosition({local.x, local.y, 0});
}

}  // namespace wl
