#pragma once
// Internal to stage: the draws of one offscreen frame as recorded for drawing, and what
// changed between two such frames as a few rectangles of pixels. A pixel outside those
// rectangles is covered by the same draws, in the same order, with the same inputs, in
// both frames, so it keeps its bits.
#include <cstdint>
#include <vector>

#include "stage/render/render_backend.h"
#include "stage/render/soft_raster.h"

namespace stage {

using PixelBox = SoftRaster::Box;

struct RecordedDraw {
    SoftImage image;
    uint64_t source = 0;  // serial of the texture copy sampled (0: none)
    PixelBox clip;
    PixelBox bounds;  // the pixels it can touch (inside the clip)
    size_t vertex = 0, index = 0;
    int vertexCount = 0, indexCount = 0;
    uint64_t hash = 0;  // of all the above but bounds and offsets, and of the geometry
};

class FrameDraws {
public:
    void Clear();
    void Add(const SoftImage& image, uint64_t source, const PixelBox& clip,
             const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount);
    const std::vector<RecordedDraw>& Draws() const { return draws_; }
    bool Empty() const { return draws_.empty(); }
    const RenderVertex* Vertices(const RecordedDraw& d) const { return &vertices_[d.vertex]; }
    const int* Indices(const RecordedDraw& d) const { return &indices_[d.index]; }
    // Draw `a` of this frame draws exactly what draw `b` of `other` draws.
    bool Same(const RecordedDraw& a, const FrameDraws& other, const RecordedDraw& b) const;

private:
    std::vector<RecordedDraw> draws_;
    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
};

// Rectangles (at most a few, disjoint or not) to clear and draw again so that the pixels
// of `prev` become those of `next`; empty when nothing changed. When the change covers
// most of a width x height frame, the whole frame.
std::vector<PixelBox> FrameDamage(const FrameDraws& prev, const FrameDraws& next, int width,
                                  int height);

// Joins boxes into at most `limit` covering all of them, merging those that overlap or
// whose union adds little area; the whole frame when they cover more than `fullShare` of it.
std::vector<PixelBox> MergeBoxes(std::vector<PixelBox> boxes, int width, int height, size_t limit,
                                 double fullShare);

}  // namespace stage
