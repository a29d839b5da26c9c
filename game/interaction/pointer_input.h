#pragma once
// The pointer as the hand steps and drag components read it: a touch when there is one,
// else the mouse; positions on the main camera's plane. A pointer beyond the screen's edge
// (a mouse dragged out of the window) reads as the nearest point on the screen, so what
// follows it stays within reach.
#include "stage/core/math.h"

namespace stage {
class Transform;
}

namespace wl {

class PointerInput {
public:
    // The primary mouse button is held or a finger touches.
    static bool Held();
    // Screen pixels of touch 0 when touching, else of the mouse, kept on the screen.
    static stage::Vec2 Screen();
    // The world point under Screen(), z = 0.
    static stage::Vec3 World();
    // Puts `t` under the pointer (world z 0), then its local z to 0.
    static void MoveUnder(stage::Transform* t);
};

}  // namespace wl
