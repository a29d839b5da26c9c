#pragma once
// The mesh a canvas drawable fills for the renderer: vertices in the drawable's local space.
#include <vector>

#include "stage/core/math.h"

namespace stage {

// One vertex of a graphic's mesh: local position, colour, texture coordinate (v up).
struct UIVertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

class MeshBuilder {
public:
    std::vector<UIVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
    int AddVertex(Vec2 position, Color color, Vec2 uv);
    void AddTriangle(int a, int b, int c);
    // An axis-aligned rectangle with the uv rectangle mapped onto it.
    void AddQuad(Rect rect, Color color, Rect uv);
    // A convex polygon (corners in order) as a fan; uv of each corner by linear mapping
    // of `rect` onto `uv`.
    void AddConvexPolygon(const Vec2* corners, int count, Rect rect, Color color, Rect uv);
};

}  // namespace stage
