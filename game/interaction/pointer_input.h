#pragma once
// Where the hand steps and drag components put what follows a finger: the world point under
// a screen point, on the main camera's plane. A point beyond the screen's edge (a mouse
// dragged out of the window) counts as the nearest point on the screen, so what follows it
// stays within reach. The finger itself is a stage::PressHold (one press of one pointer,
// read through the event system).
#include "stage/core/math.h"

namespace stage {
class Transform;
}

namespace wl {

class PointerInput {
public:
    // `screen` (pixels) kept on the screen.
    static stage::Vec2 OnScreen(stage::Vec2 screen);
    // The world point under OnScreen(screen), z = 0.
    static stage::Vec3 World(stage::Vec2 screen);
    // Puts `t` under `screen` (world z 0), then its local z to 0.
    static void MoveUnder(stage::Transform* t, stage::Vec2 screen);
};

}  // namespace wl
