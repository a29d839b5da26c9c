/*
 * Turns a screen point in pixels into a place in the world, in three stages that each build on the
 * one before: hold it on the screen, convert it, put a transform there.
 */
#include "game/interaction/pointer_input.h"

#include <algorithm>

#include "game/presentation/coordinate_conversion.h"
#include "stage/core/transform.h"
#include "stage/platform/screen.h"

namespace wl {

stage::Vec2 PointerInput::OnScreen(stage::Vec2 p) {
    // The last pixel is size - 1, so a width of 1080 allows x from 0 to 1079. A size of 0 counts
    // as 1, because std::clamp needs an upper bound that is not below the lower one.
    const float w = float(std::max(stage::Screen::Width(), 1) - 1);
    const float h = float(std::max(stage::Screen::Height(), 1) - 1);
    return {std::clamp(p.x, 0.0f, w), std::clamp(p.y, 0.0f, h)};
}

stage::Vec3 PointerInput::World(stage::Vec2 screen) {
    const stage::Vec2 p = OnScreen(screen);
    stage::Vec2 w = CoordinateConversion::Screen2World({p.x, p.y, 0});
    return {w.x, w.y, 0};
}

void PointerInput::MoveUnder(stage::Transform* t, stage::Vec2 screen) {
    if (!t) return;
    // The world position has to be set first: it settles the local x and y under the parent, which
    // are then kept while z alone is flattened.
    t->SetPosition(World(screen));
    stage::Vec3 local = t->LocalPosition();
    t->SetLocalPosition({local.x, local.y, 0});
}

}  // namespace wl
