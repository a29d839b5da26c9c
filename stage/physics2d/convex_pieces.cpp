/*
 * Cuts an outline into counter-clockwise convex pieces. ConvexPieces first drops duplicate and
 * collinear points, then picks one of three ways: a plain fan for an outline that crosses itself,
 * larger fans for a convex one, ear clipping for the rest. Results are appended, so the caller
 * clears the two lists beforehand. Degenerate outlines add nothing and still return true; false
 * means the outline crosses itself.
 */
#include "stage/physics2d/convex_pieces.h"

#include <algorithm>
#include <cmath>

namespace stage::physics2d {
namespace {

// Twice the signed area of the triangle o, a, b: positive for a left turn. (0, 0), (1, 0), (0, 1)
// gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vec2 q, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // Disjoint segments on one line give zero for all four cross products and would pass the test
    // below, so the bounding boxes must rule them out first.
    if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
        std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y))
        return false;
    float o1 = Cross(a, b, c), o2 = Cross(a, b, d), o3 = Cross(c, d, a), o4 = Cross(c, d, b);
    return o1 * o2 <= 0 && o3 * o4 <= 0;
}

// Touching counts as crossing. j starts at i + 2 because neighbouring edges share a point and
// would otherwise always meet.
bool CrossesItself(const std::vector<Vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

void Emit(std::vector<Vec2>& vertices, std::vector<int>& sizes, Vec2 a, Vec2 b, Vec2 c) {
    float turn = Cross(a, b, c);
    if (turn == 0) return;
    // Fans over crossing or concave outlines can turn either way; swapping two corners restores
    // the counter-clockwise order.
    if (turn < 0) std::swap(b, c);
    vertices.insert(vertices.end(), {a, b, c});
    sizes.push_back(3);
}

void Fan(const std::vector<Vec2>& p, const std::vector<size_t>& idx, std::vector<Vec2>& vertices,
         std::vector<int>& sizes) {
    for (size_t i = 1; i + 1 < idx.size(); ++i)
        Emit(vertices, sizes, p[idx[0]], p[idx[i]], p[idx[i + 1]]);
}

}  // namespace

bool ConvexPieces(const std::vector<Vec2>& outline, std::vector<Vec2>& vertices,
                  std::vector<int>& sizes) {
    if (outline.size() < 3) return true;
    Vec2 lo = outline[0], hi = outline[0];
    for (Vec2 v : outline) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    // Written as a negated comparison so that a NaN extent stops here too.
    if (!(extent > 0) || !std::isfinite(extent)) return true;
    // Tolerances grow with the outline: an extent of 100 gives 0.0001 for distances and, times the
    // extent, 0.01 for areas.
    const float eps = extent * 1e-6f;

    std::vector<Vec2> p;
    for (Vec2 v : outline)
        if (p.empty() || Vec2::Distance(v, p.back()) > eps) p.push_back(v);
    while (p.size() > 1 && Vec2::Distance(p.front(), p.back()) <= eps) p.pop_back();
    // Collinear points (and zero-width spikes) add nothing.
    for (bool removed = true; removed && p.size() >= 3;) {
        removed = false;
        for (size_t i = 0, n = p.size(); i < n; ++i) {
            if (std::fabs(Cross(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) <= eps * extent) {
                p.erase(p.begin() + long(i));
                removed = true;
                break;
            }
        }
    }
    if (p.size() < 3) return true;
    std::vector<size_t> idx(p.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    // This comes before the area test because the two halves of a bow tie can cancel to zero area,
    // which would pass as degenerate.
    if (CrossesItself(p)) {
        Fan(p, idx, vertices, sizes);
        return false;
    }
    float area = SignedArea(p);
    if (std::fabs(area) <= eps * extent) return true;
    // The convexity test, the ear test and InTriangle all rely on counter-clockwise order.
    if (area < 0) std::reverse(p.begin(), p.end());
    const size_t n = p.size();

    bool convex = true;
    for (size_t i = 0; i < n && convex; ++i)
        convex = Cross(p[(i + n - 1) % n], p[i], p[(i + 1) % n]) > 0;
    if (convex) {
        // Fans of up to kMaxPieceVertices around the first point.
        for (size_t start = 1; start + 1 < n;) {
            // With a limit of 8, ten points give p[0] to p[7] and then p[0], p[7], p[8], p[9]. The
            // next piece starts at the last point used, so the two share an edge and leave no gap.
            size_t end = std::min(start + kMaxPieceVertices - 2, n - 1);
            vertices.push_back(p[0]);
            for (size_t i = start; i <= end; ++i) vertices.push_back(p[i]);
            sizes.push_back(int(end - start + 2));
            start = end;
        }
        return true;
    }

    // Ear clipping.
    while (idx.size() > 3) {
        size_t m = idx.size();
        bool clipped = false;
        for (size_t k = 0; k < m && !clipped; ++k) {
            Vec2 a = p[idx[(k + m - 1) % m]], b = p[idx[k]], c = p[idx[(k + 1) % m]];
            // A corner that turns right or runs straight is no ear.
            if (Cross(a, b, c) <= 0) continue;
            bool blocked = false;
            for (size_t j = 0; j < m && !blocked; ++j) {
                // The ear's own corners lie on its edge and would count as inside.
                if (j == k || j == (k + 1) % m || j == (k + m - 1) % m) continue;
                blocked = InTriangle(p[idx[j]], a, b, c);
            }
            if (blocked) continue;
            Emit(vertices, sizes, a, b, c);
            idx.erase(idx.begin() + long(k));
            clipped = true;
        }
        if (!clipped) break;  // rounding left no ear: fill the rest as a fan
    }
    // Normally three points remain here, and the fan emits them as the last triangle.
    Fan(p, idx, vertices, sizes);
    return true;
}

}  // namespace stage::physics2d
