/*
 * Turns a collider's local shape into Box2D shapes in world coordinates and tests them against
 * points and each other. BuildWorldShape() applies the placement and records a box around the
 * whole result; the tests reject on that box first and then ask Box2D for the exact answer. Since
 * vertices already hold world positions, the Box2D calls get identity transforms. Degenerate or
 * non-finite input adds no shape, and an empty result overlaps nothing.
 */
#include "stage/physics2d/internal/world_shape.h"

#include <algorithm>
#include <cmath>

#include "stage/core/game_object.h"

namespace stage::physics2d {
namespace {

const b2Transform& Identity() {
    static const b2Transform xf = [] {
        b2Transform t;
        t.SetIdentity();
        return t;
    }();
    return xf;
}

void Grow(b2AABB& box, const b2AABB& other, bool first) {
    // The first box replaces the cleared one; combining the two would pull the origin into the
    // bounds.
    if (first) {
        box = other;
        return;
    }
    box.Combine(other);
}

// Fills a Box2D polygon directly from a convex outline (either winding). False when the
// outline is too thin to be a shape (a scale of zero, a rotation edge-on to the plane).
bool MakePolygon(const Vec2* in, int count, b2PolygonShape& out) {
    Vec2 v[kMaxPieceVertices];
    int n = 0;
    Vec2 lo = in[0], hi = in[0];
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(in[i].x) || !std::isfinite(in[i].y)) return false;
        lo = {std::min(lo.x, in[i].x), std::min(lo.y, in[i].y)};
        hi = {std::max(hi.x, in[i].x), std::max(hi.y, in[i].y)};
    }
    float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    // Finite coordinates can still lie so far apart that their difference overflows.
    if (!(extent > 1e-7f) || !std::isfinite(extent)) return false;
    // Scales with the outline: at an extent of 100, neighbours within 0.001 are merged.
    float weld = extent * 1e-5f;
    for (int i = 0; i < count; ++i)
        if (n == 0 || Vec2::Distance(in[i], v[n - 1]) > weld) v[n++] = in[i];
    while (n > 1 && Vec2::Distance(v[0], v[n - 1]) <= weld) --n;
    if (n < 3) return false;
    // Shoelace sum, positive for a counter-clockwise outline.
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2& p = v[i];
        const Vec2& q = v[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    area *= 0.5f;
    // At an extent of 10 the area must exceed 0.0001, which rejects slivers.
    if (std::fabs(area) <= extent * extent * 1e-6f) return false;
    // A mirroring placement flips the winding, and the normals below need counter-clockwise order.
    if (area < 0) std::reverse(v, v + n);

    out.m_count = n;
    out.m_radius = 0;
    b2Vec2 centroid(0, 0);
    for (int i = 0; i < n; ++i) {
        out.m_vertices[i] = ToB2(v[i]);
        centroid += out.m_vertices[i];
    }
    out.m_centroid = (1.0f / float(n)) * centroid;
    for (int i = 0; i < n; ++i) {
        b2Vec2 edge = out.m_vertices[(i + 1) % n] - out.m_vertices[i];
        // Points outward: a bottom edge (1, 0) gives (0, -1).
        b2Vec2 normal(edge.y, -edge.x);
        normal.Normalize();
        out.m_normals[i] = normal;
    }
    return true;
}

}  // namespace

void BuildWorldShape(const LocalShape2D& local, const Placement2D& m, WorldShape& out) {
    out.Clear();
    if (local.kind == LocalShape2D::Kind::Circle) {
        // The longer transformed axis sets the radius, so the result stays a circle: scales 2 and
        // 3 with radius 1 give 3.
        float scale = std::max(std::hypot(m.a, m.c), std::hypot(m.b, m.d));
        float r = std::fabs(local.radius) * scale;
        Vec2 center = m.Apply(local.center);
        if (!(r > 1e-7f) || !std::isfinite(r) || !std::isfinite(center.x) ||
            !std::isfinite(center.y))
            return;
        out.circle = true;
        out.circleShape.m_p = ToB2(center);
        out.circleShape.m_radius = r;
        out.circleShape.ComputeAABB(&out.aabb, Identity(), 0);
        return;
    }
    if (local.kind != LocalShape2D::Kind::Pieces) return;
    size_t at = 0;
    for (int size : local.pieceSizes) {
        // Later pieces start where this one ends, so a size that does not fit stops the loop;
        // pieces already built stay.
        if (size < 3 || size > kMaxPieceVertices || at + size_t(size) > local.vertices.size())
            break;
        Vec2 world[kMaxPieceVertices];
        for (int i = 0; i < size; ++i) world[i] = m.Apply(local.vertices[at + size_t(i)]);
        at += size_t(size);
        b2PolygonShape poly;
        // `at` has already moved on, so skipping a thin piece leaves the next one reading its own
        // vertices.
        if (!MakePolygon(world, size, poly)) continue;
        b2AABB box;
        poly.ComputeAABB(&box, Identity(), 0);
        Grow(out.aabb, box, out.pieces.empty());
        out.pieces.push_back(poly);
    }
}

void CurrentShape(const Collider2D& collider, WorldShape& out) {
    out.Clear();
    Transform* t = collider.GetTransform();
    if (!t) return;
    LocalShape2D local;
    collider.GetLocalShape(local);
    BuildWorldShape(local, Placement2D::Of(t->LocalToWorld()), out);
}

bool WorldShape::TestPoint(Vec2 p) const {
    b2Vec2 q = ToB2(p);
    if (Empty() || q.x < aabb.lowerBound.x || q.y < aabb.lowerBound.y || q.x > aabb.upperBound.x ||
        q.y > aabb.upperBound.y)
        return false;
    if (circle) return circleShape.TestPoint(Identity(), q);
    for (const b2PolygonShape& poly : pieces)
        if (poly.TestPoint(Identity(), q)) return true;
    return false;
}

bool WorldShape::Overlaps(const WorldShape& o) const {
    if (Empty() || o.Empty() || !b2TestOverlap(aabb, o.aabb)) return false;
    // Compares one shape with each part of `o`; one hit is enough. Circles and polygons have a
    // single child, index 0.
    auto test = [&](const b2Shape& a) {
        if (o.circle) return b2TestOverlap(&a, 0, &o.circleShape, 0, Identity(), Identity());
        for (const b2PolygonShape& b : o.pieces)
            if (b2TestOverlap(&a, 0, &b, 0, Identity(), Identity())) return true;
        return false;
    };
    if (circle) return test(circleShape);
    for (const b2PolygonShape& a : pieces)
        if (test(a)) return true;
    return false;
}

Rect WorldShape::Bounds() const {
    if (Empty()) return {};
    return {aabb.lowerBound.x, aabb.lowerBound.y, aabb.upperBound.x - aabb.lowerBound.x,
            aabb.upperBound.y - aabb.lowerBound.y};
}

}  // namespace stage::physics2d
