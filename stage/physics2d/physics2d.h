#pragma once
// Queries over the colliders of the running engine (see physics2d_world.h).
//
// Order of results: reverse hierarchy order, the exact reverse of the order in which the
// objects are updated and drawn: later roots before earlier ones, later siblings before
// earlier ones, children before their parent, and on one object later colliders before
// earlier ones. For UI drawn in hierarchy order this is topmost first. (A canvas that
// overrides its sorting is not taken into account.)
//
// Queries see every enabled collider on an active object, triggers included, as the
// objects stand at the moment of the call. `mask` defaults to the world's default query
// mask (all layers unless changed).
#include <vector>

#include "stage/core/math.h"
#include "stage/physics2d/collider2d.h"
#include "stage/physics2d/layer_mask.h"

namespace stage::Physics2D {

std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint);
std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint, LayerMask mask);
// The first of OverlapPointAll, or null.
Collider2D* OverlapPoint(Vec2 worldPoint);
Collider2D* OverlapPoint(Vec2 worldPoint, LayerMask mask);

std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius);
std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask);
Collider2D* OverlapCircle(Vec2 center, float radius);
Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask);

LayerMask DefaultQueryMask();
void SetDefaultQueryMask(LayerMask mask);

}  // namespace stage::Physics2D
