#pragma once
// Internal to stage: a small software rasterizer for the offscreen back end. Draws
// textured, vertex-coloured triangles with bilinear sampling and alpha blending into a
// premultiplied RGBA frame, with exact edge rules (no seams, no double blending where two
// triangles share an edge) and an optional clip rectangle.
#include <cstdint>
#include <memory>
#include <vector>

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

// A texture prepared for drawing: premultiplied texels, the coverage bytes of a mask, and
// half-size levels made when a draw shrinks it more than twofold.
struct SoftTexture {
    int width = 0, height = 0;
    std::vector<uint32_t> texels;
    std::vector<uint8_t> coverage;  // empty unless a mask
    // From straight RGBA8 bytes, rows top to bottom.
    void Load(const std::vector<uint8_t>& straight, int w, int h);
    // Level 0 again from the same bytes after ViewFor let it go (the other levels stay).
    void Restore(const std::vector<uint8_t>& straight);
    SoftImage View() const {
        return {texels.data(), width, height, coverage.empty() ? nullptr : coverage.data()};
    }
    // The level to draw these triangles from: a copy at the window's size class (level 0
    // shrunk by `classRatio`) when they shrink it by about that much, else the smallest
    // half-size level that still has at least one texel per output pixel along the
    // triangles' steeper axis. Level 0 is let go once a size-class copy is made, unless it
    // was drawn from; a view without texels then asks for Restore().
    SoftImage ViewFor(const RenderVertex* vertices, const int* indices, int indexCount,
                      double classRatio = 1);

private:
    bool Fill(const std::vector<uint8_t>& straight);
    SoftImage Base();
    bool released_ = false;                             // level 0 let go
    bool keepBase_ = false;                             // level 0 was handed out: never let go
    std::vector<std::unique_ptr<SoftTexture>> levels_;  // halves, made on first use
    std::unique_ptr<SoftTexture> sized_;                // at the size class, made on first use
};

class SoftRaster {
public:
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Fills the frame with a straight colour.
    void Clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void SetClip(const PixelRect* clip);
    void DrawTriangles(const SoftImage& image, const RenderVertex* vertices, const int* indices,
                       int indexCount);

    // A clip in pixels, half-open.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    Box ClipBox() const { return clip_; }
    // Draws only rows [rowBegin, rowEnd) of what DrawTriangles would draw under `clip`, with
    // the same bits. Calls on disjoint rows may run at the same time.
    void DrawTriangleRows(const SoftImage& image, const RenderVertex* vertices, const int* indices,
                          int indexCount, const Box& clip, int rowBegin, int rowEnd);
    // Straight RGBA of one pixel (origin top-left).
    void Pixel(int x, int y, uint8_t out[4]) const;
    void CopyTo(RasterImage& out) const;

private:
    void DrawTriangle(const SoftImage& image, const RenderVertex& a, const RenderVertex& b,
                      const RenderVertex& c, const Box& clip, int rowBegin, int rowEnd);

    int width_ = 0, height_ = 0;
    Box clip_;
    std::vector<uint32_t> pixels_;  // premultiplied RGBA
};

}  // namespace stage
