#pragma once
// Nearest collider-carrying transform, 2D facing, and 2D/3D vector conversions.
#include <vector>

#include "stage/core/math.h"
#include "stage/core/transform.h"

namespace wl {

class VectorTools {
public:
    // Among the elements that carry a 2D collider, the nearest to `t` (3D distance); the
    // earlier one on a tie; null when none qualifies.
    static stage::Transform* GetClosestTran(const stage::Transform* t,
                                            const std::vector<stage::Transform*>& set);
};

class Transform2D {
public:
    // Points t's x axis at `target` in the plane: with a the unsigned angle (0..180 degrees)
    // between the right direction and the direction to the target, the world rotation
    // becomes (0, 0, 360 - a) when t is above the target, else (0, 0, a).
    static void LookAt(stage::Transform* t, const stage::Transform* target);
};

class MethodExtensionForVector {
public:
    static stage::Vec3 ToV3(stage::Vec2 v) { return {v.x, v.y, 0}; }
    static stage::Vec2 ToV2(stage::Vec3 v) { return {v.x, v.y}; }
};

}  // namespace wl
