// Offscreen back end: SDL's software renderer drawing into a plain surface. Needs neither
// a display nor SDL's video subsystem, so headless runs and tests draw real frames.
#include "stage/core/log.h"
#include "stage/render/renderer.h"
#include "stage/render/sdl_backend.h"

namespace stage {
namespace {

class OffscreenBackend final : public RenderBackend {
public:
    OffscreenBackend(SDL_Surface* surface, SDL_Renderer* renderer) : surface_(surface) {
        Attach(renderer);
    }
    ~OffscreenBackend() override {
        Detach();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    bool IsWindow() const override { return false; }
    void OutputSize(int& width, int& height) const override {
        width = surface_->w;
        height = surface_->h;
    }
    void Present() override { SDL_RenderFlush(renderer_); }

private:
    SDL_Surface* surface_;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateOffscreenBackend(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Renderer: offscreen size " + std::to_string(width) + "x" +
                   std::to_string(height) + " is not valid");
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("Renderer: cannot create the offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("Renderer: cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<OffscreenBackend>(surface, renderer);
}

}  // namespace stage
