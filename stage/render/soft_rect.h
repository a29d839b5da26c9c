#pragma once
// Internal to stage: the software rasterizer's path for the commonest draw, two triangles
// that make one axis-aligned rectangle with the texture mapped along its axes and one
// colour. It draws the pixels the two triangles would (centres in (x0, x1] x (y0, y1]), set
// up once per rectangle instead of per triangle and span.
#include <cstdint>

#include "stage/render/render_backend.h"
#include "stage/render/soft_raster.h"

namespace stage::rects {

struct QuadRect {
    int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // sub-pixels, x0 < x1, y0 < y1
    const RenderVertex* topLeft = nullptr;      // the corner at (x0, y0)
    const RenderVertex* bottomRight = nullptr;  // the corner at (x1, y1)
};

// The rectangle the triangles (v[i[0]], v[i[1]], v[i[2]]) and (v[i[3]], v[i[4]], v[i[5]])
// cover together, when they do and draw as one.
bool Find(const RenderVertex* v, const int* i, QuadRect& out);

// Whether drawing the rectangle under `clip` sets every pixel of `area` regardless of what
// was there: it covers the area, and its texels (or colour) and tint are opaque.
bool Covers(const SoftImage& image, const QuadRect& rect, const SoftRaster::Box& clip,
            const SoftRaster::Box& area);

// A frame to draw into: premultiplied RGBA rows.
struct Frame {
    uint32_t* pixels = nullptr;
    int width = 0;
};

// The pixels of the rectangle inside `clip` and `window`, with the bits they get when the
// whole rectangle is drawn under `clip`.
void Draw(const Frame& frame, const SoftImage& image, const QuadRect& rect,
          const SoftRaster::Box& clip, const SoftRaster::Box& window);

}  // namespace stage::rects
