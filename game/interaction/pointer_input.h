#pragma once
// Where the hand steps and drag components put what follows a finger: the world point under
// a screen point, on the main camera's plane. The finger itself is a stage::PressHold (one
// press of one pointer, read through the event system).
#include "stage/core/math.h"

namespace stage {
class Transform;
}

namespace wl {

class PointerInput {
public:
    // The world point under `screen` (pixels), z = 0.
    static stage::Vec3 World(stage::Vec2 screen);
    // Puts `t` under `screen` (world z 0), then its local z to 0.
    static void MoveUnder(stage::Transform* t, stage::Vec2 screen);
};

}  // namespace wl
