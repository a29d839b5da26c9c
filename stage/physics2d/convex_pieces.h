#pragma once
// Cuts a polygon outline into convex pieces of at most 8 vertices.
#include <vector>

#include "stage/core/math.h"

namespace stage::physics2d {

constexpr int kMaxPieceVertices = 8;

// Appends the pieces of `outline` (any winding) to `vertices` (counter-clockwise) and their
// vertex counts to `sizes`. Repeated and collinear points are dropped; an outline with no
// area yields nothing. Returns false when the outline crosses itself; the rest is then
// filled as a fan, which covers a star-shaped outline but may cover too much of others.
bool ConvexPieces(const std::vector<Vec2>& outline, std::vector<Vec2>& vertices,
                  std::vector<int>& sizes);

}  // namespace stage::physics2d
