#pragma once
// Private to stage/physics2d (includes Box2D): a collider's shape placed in the world.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <vector>

#include "stage/core/math.h"
#include "stage/core/transform.h"
#include "stage/physics2d/collider2d.h"
#include "stage/physics2d/convex_pieces.h"

namespace stage::physics2d {

// The plane part of a world matrix: x' = a x + b y + tx, y' = c x + d y + ty.
struct Placement2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Placement2D Of(const Affine& m) {
        return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.t.x, m.t.y};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    bool operator==(const Placement2D&) const = default;
};

// Vertices are stored in world coordinates with an identity body transform; polygons have
// no skin radius, so shapes touch only where their outlines meet.
struct WorldShape {
    bool circle = false;
    b2CircleShape circleShape;
    std::vector<b2PolygonShape> pieces;
    b2AABB aabb{};

    bool Empty() const { return !circle && pieces.empty(); }
    void Clear() {
        circle = false;
        pieces.clear();
        aabb = {};
    }
    bool TestPoint(Vec2 p) const;
    bool Overlaps(const WorldShape& other) const;
    Rect Bounds() const;
};

void BuildWorldShape(const LocalShape2D& local, const Placement2D& placement, WorldShape& out);
// The collider's shape where its object stands now.
void CurrentShape(const Collider2D& collider, WorldShape& out);

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

}  // namespace stage::physics2d
