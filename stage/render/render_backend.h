#pragma once
// Internal to stage: what the renderer asks of a back end. One back end per file:
// backend_window.cpp (an SDL window) and backend_offscreen.cpp (a software rasterizer).
#include <cstdint>
#include <memory>

#include "stage/core/math.h"
#include "stage/render/assets.h"

namespace stage {

class Texture;
struct RasterImage;
struct WindowOptions;

// A vertex in output pixels (origin top-left, y down), colour, texture coordinate (v down).
// Laid out like SDL_Vertex so the window back end hands it over as it is.
struct RenderVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

// A clip rectangle in output pixels (origin top-left).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool IsWindow() const = 0;
    virtual void OutputSize(int& width, int& height) const = 0;
    // Clears the frame to `clear` and starts drawing.
    virtual void Begin(const Color& clear) = 0;
    // Null: no clipping.
    virtual void SetClip(const PixelRect* clip) = 0;
    // Triangles sampling `texture` (null: the vertex colours alone). The texture's pixels
    // are taken as of its last Apply().
    virtual void Submit(const std::shared_ptr<Texture>& texture, const RenderVertex* vertices,
                        int vertexCount, const int* indices, int indexCount) = 0;
    virtual void Flush() = 0;
    // Threads that draw bands of the frame at Flush() (1: all on the calling thread).
    // Back ends that cannot ignore it.
    virtual void SetThreads(int /*threads*/) {}
    // A new output size (back ends whose size is theirs to set); false when not changed.
    virtual bool Resize(int /*width*/, int /*height*/) { return false; }
    // Redraws only where a frame differs from the last one (back ends that can).
    virtual void SetDirtyRects(bool /*on*/) {}
    virtual bool DirtyRects() const { return false; }
    // Lets go of copies of textures kept for drawing (a scene was unloaded), beyond a budget
    // the least recently drawn first; those still in use are made again when next drawn.
    virtual void TrimTextures() {}
    // What decode threads do for this back end after decoding art (empty: nothing).
    virtual Assets::DrawPreparation DecodePreparation() const { return {}; }
    // The texture's pixels as of its last Apply() are held ready to draw.
    virtual bool HoldsReady(const Texture& /*texture*/) const { return false; }
    virtual void Present() {}
    // The frame as straight RGBA, rows top to bottom.
    virtual bool ReadPixels(RasterImage& out) = 0;
    virtual bool ReadPixel(int x, int yFromTop, uint8_t rgba[4]) = 0;

    int drawCalls = 0;
    int triangles = 0;
    int uploads = 0;
    int64_t redrawnPixels = 0;  // cleared and drawn by the last frame
};

std::unique_ptr<RenderBackend> CreateWindowBackend(const WindowOptions& options);
std::unique_ptr<RenderBackend> CreateOffscreenBackend(int width, int height);

}  // namespace stage
