#pragma once
// Internal to stage: a small software rasterizer for the offscreen back end. Draws
// textured, vertex-coloured triangles with bilinear sampling and alpha blending into a
// premultiplied RGBA frame, with exact edge rules (no seams, no double blending where two
// triangles share an edge) and an optional clip rectangle.
#include <cstdint>
#include <vector>

#include "stage/render/art_workers.h"
#include "stage/render/render_backend.h"

namespace stage {

struct RasterImage;

// Texels premultiplied by alpha, RGBA8 packed in words (R in the low byte), rows top to bottom.
struct SoftImage {
    const uint32_t* texels = nullptr;  // null: plain white
    int width = 0;
    int height = 0;
    const uint8_t* coverage = nullptr;  // masks (every texel r = g = b = a): alpha bytes
};

class SoftRaster {
public:
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // A clip in pixels, half-open.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    // Fills the frame (or `area` of it) with a straight colour.
    void Clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void Clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a, const Box& area);
    void SetClip(const PixelRect* clip);
    void DrawTriangles(const SoftImage& image, const RenderVertex* vertices, const int* indices,
                       int indexCount);

    Box ClipBox() const { return clip_; }
    // Draws only rows [rowBegin, rowEnd) of what DrawTriangles would draw under `clip`, with
    // the same bits. Calls on disjoint rows may run at the same time.
    void DrawTriangleRows(const SoftImage& image, const RenderVertex* vertices, const int* indices,
                          int indexCount, const Box& clip, int rowBegin, int rowEnd);
    // The same for the pixels inside `area` alone (rows and columns).
    void DrawTrianglesIn(const SoftImage& image, const RenderVertex* vertices, const int* indices,
                         int indexCount, const Box& clip, const Box& area);
    // Straight RGBA of one pixel (origin top-left).
    void Pixel(int x, int y, uint8_t out[4]) const;
    // The frame as straight RGBA; with `run`, bands of rows are copied as its parts.
    void CopyTo(RasterImage& out, const PartRunner& run = {}) const;

private:
    void DrawTriangle(const SoftImage& image, const RenderVertex& a, const RenderVertex& b,
                      const RenderVertex& c, const Box& clip, const Box& window);

    int width_ = 0, height_ = 0;
    Box clip_;
    std::vector<uint32_t> pixels_;  // premultiplied RGBA
};

}  // namespace stage
