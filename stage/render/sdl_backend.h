#pragma once
// Internal to stage (includes SDL): what both renderer back ends share, an SDL_Renderer
// with a texture cache and batched geometry. Each back end lives in its own file.
#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "stage/core/math.h"

namespace stage {

class Texture;
struct RasterImage;
struct WindowOptions;

class RenderBackend {
public:
    virtual ~RenderBackend();
    virtual bool IsWindow() const = 0;
    virtual void OutputSize(int& width, int& height) const = 0;
    virtual void Present() {}

    // Clears the frame and starts batching.
    void Begin(const Color& clear);
    // Clip rectangle in SDL pixels (origin top-left); null: none.
    void SetClip(const SDL_Rect* clip);
    // Queues triangles sampling `texture` (null: plain vertex colours).
    void Submit(const std::shared_ptr<Texture>& texture, const SDL_Vertex* vertices,
                int vertexCount, const int* indices, int indexCount);
    void Flush();
    // Pixels of the current frame as straight RGBA, rows top to bottom.
    bool ReadPixels(RasterImage& out);
    bool ReadPixel(int x, int yFromTop, uint8_t rgba[4]);

    int drawCalls = 0;
    int triangles = 0;
    int uploads = 0;

protected:
    // Takes the renderer; the derived class owns what it draws into.
    void Attach(SDL_Renderer* renderer);
    // Frees the cached textures; derived destructors call it before destroying the renderer.
    void Detach();
    SDL_Renderer* renderer_ = nullptr;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        std::weak_ptr<Texture> owner;
    };
    SDL_Texture* Upload(const std::shared_ptr<Texture>& texture);
    void Sweep();

    std::unordered_map<uint64_t, Entry> cache_;
    SDL_Texture* white_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<uint32_t> convert_;
    int frames_ = 0;
};

std::unique_ptr<RenderBackend> CreateWindowBackend(const WindowOptions& options);
std::unique_ptr<RenderBackend> CreateOffscreenBackend(int width, int height);

}  // namespace stage
