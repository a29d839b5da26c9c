// Desktop back end: an SDL window with an accelerated renderer (software when none).
#include "stage/core/log.h"
#include "stage/render/renderer.h"
#include "stage/render/sdl_backend.h"

namespace stage {
namespace {

class WindowBackend final : public RenderBackend {
public:
    WindowBackend(SDL_Window* window, SDL_Renderer* renderer) : window_(window) {
        Attach(renderer);
    }
    ~WindowBackend() override {
        Detach();
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool IsWindow() const override { return true; }
    void OutputSize(int& width, int& height) const override {
        if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0)
            SDL_GetWindowSize(window_, &width, &height);
    }
    void Present() override { SDL_RenderPresent(renderer_); }

private:
    SDL_Window* window_;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateWindowBackend(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Renderer: cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window) {
        Log::Error(std::string("Renderer: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rflags);
    if (!renderer) {
        Log::Warning(std::string("Renderer: no accelerated renderer (") + SDL_GetError() +
                     "); using the software one");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error(std::string("Renderer: cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<WindowBackend>(window, renderer);
}

}  // namespace stage
