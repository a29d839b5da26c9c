/*
 * Appends vertices and triangle indices to a growing mesh. The shapes are built from AddVertex,
 * whose returned index feeds AddTriangle, so several shapes can share one mesh until Clear.
 */
#include "stage/render/mesh_builder.h"

namespace stage {

int MeshBuilder::AddVertex(Vec2 position, Color color, Vec2 uv) {
    vertices.push_back({position, color, uv});
    return int(vertices.size()) - 1;
}

void MeshBuilder::AddTriangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void MeshBuilder::AddQuad(Rect r, Color color, Rect uv) {
    int a = AddVertex({r.x, r.y}, color, {uv.x, uv.y});
    int b = AddVertex({r.x, r.y + r.height}, color, {uv.x, uv.y + uv.height});
    int c = AddVertex({r.x + r.width, r.y + r.height}, color, {uv.x + uv.width, uv.y + uv.height});
    int d = AddVertex({r.x + r.width, r.y}, color, {uv.x + uv.width, uv.y});
    // Split along the top-left to bottom-right diagonal: SDL's software renderer draws such a
    // pair as one copy.
    AddTriangle(a, b, d);
    AddTriangle(b, c, d);
}

void MeshBuilder::AddConvexPolygon(const Vec2* corners, int count, Rect rect, Color color,
                                   Rect uv) {
    if (count < 3) return;
    auto uvOf = [&](Vec2 p) {
        // A rectangle without width or height maps to the start of the uv range instead of
        // dividing by zero.
        float u = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
        float v = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
        return Vec2{uv.x + u * uv.width, uv.y + v * uv.height};
    };
    // Indices count from the start of the whole mesh, so the fan is offset by the vertices already
    // there.
    int first = int(vertices.size());
    for (int i = 0; i < count; ++i) AddVertex(corners[i], color, uvOf(corners[i]));
    // Five corners give the triangles 0-1-2, 0-2-3 and 0-3-4, counted from first.
    for (int i = 1; i + 1 < count; ++i) AddTriangle(first, first + i, first + i + 1);
}

}  // namespace stage
