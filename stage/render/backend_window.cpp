// Desktop back end: an SDL window with an accelerated renderer (software when none).
// Textures are uploaded to SDL once per Apply() and drawn in batches with SDL_RenderGeometry.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "stage/core/log.h"
#include "stage/render/render_backend.h"
#include "stage/render/renderer.h"
#include "stage/render/svg_raster.h"
#include "stage/render/texture.h"

namespace stage {
namespace {

// Submit() reads RenderVertex arrays as SDL_Vertex through a cast, so size, colour and texture
// coordinates have to line up; a change that shifts them stops the build here.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(RenderVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderVertex, u) == offsetof(SDL_Vertex, tex_coord));

// Owns the SDL window and renderer. Submit() gathers triangles that share an SDL texture, and
// Flush() sends them as one SDL_RenderGeometry() call. Whatever changes how they would be drawn,
// or reads or shows the frame, has to flush first, or gathered triangles come out late or with the
// wrong state.
class WindowBackend final : public RenderBackend {
public:
    WindowBackend(SDL_Window* window, SDL_Renderer* renderer)
        : window_(window), renderer_(renderer) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        // Draws without a texture use this single opaque white pixel, so their vertex colour comes
        // through unchanged and they are batched like textured ones.
        white_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (white_) {
            uint32_t px = 0xffffffffu;
            SDL_UpdateTexture(white_, nullptr, &px, 4);
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        }
    }
    ~WindowBackend() override {
        // Textures go before the renderer, since SDL_DestroyRenderer() frees those it still has
        // and their handles would then be stale. The window follows, and last the video subsystem
        // that CreateWindowBackend() started.
        for (auto& [id, e] : cache_)
            if (e.texture) SDL_DestroyTexture(e.texture);
        if (white_) SDL_DestroyTexture(white_);
        if (stream_) SDL_DestroyTexture(stream_);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool IsWindow() const override { return true; }
    void OutputSize(int& width, int& height) const override {
        if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0)
            SDL_GetWindowSize(window_, &width, &height);
    }

    void Begin(const Color& clear) override {
        if (soft_) {
            int w = 0, h = 0, sw = 0, sh = 0;
            OutputSize(w, h);
            soft_->OutputSize(sw, sh);
            if ((w != sw || h != sh) && w > 0 && h > 0) soft_ = CreateOffscreenBackend(w, h);
            soft_->Begin(clear);
            drawCalls = triangles = uploads = 0;
            return;
        }
        drawCalls = triangles = uploads = 0;
        vertices_.clear();
        indices_.clear();
        batch_ = nullptr;
        SDL_RenderSetClipRect(renderer_, nullptr);
        Color32 c = Color32::FromColor(clear);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
        // Comes after the batch is emptied, so no gathered triangle refers to a texture that
        // Sweep() destroys. It runs on frames 120, 240 and so on; until then the SDL copy of a
        // dead texture stays in memory.
        if (++frames_ % 120 == 0) Sweep();
    }

    void SetClip(const PixelRect* clip) override {
        if (soft_) return soft_->SetClip(clip);
        // Triangles gathered so far belong to the old clip, and SDL applies the clip in force when
        // they are sent.
        Flush();
        if (!clip) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            return;
        }
        SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
        SDL_RenderSetClipRect(renderer_, &r);
    }

    void Submit(const std::shared_ptr<Texture>& texture, const RenderVertex* vertices,
                int vertexCount, const int* indices, int indexCount) override {
        if (soft_) {
            soft_->Submit(texture, vertices, vertexCount, indices, indexCount);
            drawCalls = soft_->drawCalls;
            triangles = soft_->triangles;
            uploads = soft_->uploads;
            return;
        }
        if (vertexCount <= 0 || indexCount <= 0) return;
        SDL_Texture* t = Upload(texture);
        if (!t) return;
        // The old batch has to go out while batch_ still names its texture. Draw order is kept, so
        // under one clip textures A, B, A cost three calls and A, A, B two.
        if (t != batch_) {
            Flush();
            batch_ = t;
        }
        // Indices arrive relative to their own vertices and are shifted to where those land in the
        // batch: with 4 vertices already gathered, 0, 1, 2 become 4, 5, 6.
        int base = int(vertices_.size());
        const auto* sv = reinterpret_cast<const SDL_Vertex*>(vertices);
        vertices_.insert(vertices_.end(), sv, sv + vertexCount);
        for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    }

    void Flush() override {
        if (!indices_.empty()) {
            SDL_RenderGeometry(renderer_, batch_, vertices_.data(), int(vertices_.size()),
                               indices_.data(), int(indices_.size()));
            // Counts batches, not submits: two quads of 6 indices each, sharing texture and clip,
            // add 1 call and 4 triangles.
            ++drawCalls;
            triangles += int(indices_.size() / 3);
        }
        vertices_.clear();
        indices_.clear();
    }

    void Present() override {
        if (soft_) ShowSoftFrame();
        Flush();
        SDL_RenderPresent(renderer_);
    }

    bool ReadPixels(RasterImage& out) override {
        if (soft_) return soft_->ReadPixels(out);
        // Draws still gathered would be absent from the picture. Read before Present(), as SDL
        // does not promise the back buffer's contents afterwards.
        Flush();
        int w = 0, h = 0;
        OutputSize(w, h);
        if (w <= 0 || h <= 0) return false;
        out.width = w;
        out.height = h;
        out.rgba.assign(size_t(w) * h * 4, 0);
        // RGBA32 means bytes in the order r, g, b, a on machines of either byte order; rows are w
        // * 4 bytes, without padding. When the read fails, `out` has already been resized and its
        // old picture is gone.
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                                 w * 4) != 0) {
            Log::Error(std::string("Renderer: cannot read the frame: ") + SDL_GetError());
            return false;
        }
        return true;
    }

    bool ReadPixel(int x, int yFromTop, uint8_t rgba[4]) override {
        if (soft_) return soft_->ReadPixel(x, yFromTop, rgba);
        Flush();
        SDL_Rect r{x, yFromTop, 1, 1};
        return SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, rgba, 4) == 0;
    }

private:
    void ShowSoftFrame() {
        if (!soft_->ReadPixels(frame_)) return;
        if (stream_ && (streamW_ != frame_.width || streamH_ != frame_.height)) {
            SDL_DestroyTexture(stream_);
            stream_ = nullptr;
        }
        if (!stream_) {
            stream_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                        SDL_TEXTUREACCESS_STREAMING, frame_.width, frame_.height);
            streamW_ = frame_.width;
            streamH_ = frame_.height;
        }
        if (!stream_) return;
        SDL_UpdateTexture(stream_, nullptr, frame_.rgba.data(), frame_.width * 4);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, stream_, nullptr, nullptr);
    }

    // The SDL copy of one Texture. `version` and the size tell which pixels it holds, and the weak
    // owner lets the Texture die while its copy waits for Sweep().
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        bool failed = false;
        std::weak_ptr<Texture> owner;
    };

    SDL_Texture* Upload(const std::shared_ptr<Texture>& texture) {
        if (!texture) return white_;
        int w = texture->Width(), h = texture->Height();
        if (w <= 0 || h <= 0) return nullptr;
        Entry& e = cache_[texture->Id()];
        if (e.texture && e.version == texture->AppliedVersion() && e.width == w && e.height == h)
            return e.texture;
        if (e.failed && e.width == w && e.height == h) return nullptr;
        // An SDL texture cannot change size, so a resize needs a new one; at the same size the
        // existing one just gets new pixels.
        if (e.texture && (e.width != w || e.height != h)) {
            SDL_DestroyTexture(e.texture);
            e.texture = nullptr;
        }
        if (!e.texture) {
            e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, w, h);
            if (!e.texture) {
                // Logged once per texture; it is skipped until it changes size.
                if (!e.failed)
                    Log::Error("Renderer: cannot create a " + std::to_string(w) + "x" +
                               std::to_string(h) + " texture: " + SDL_GetError());
                e.failed = true;
                e.width = w;
                e.height = h;
                e.owner = texture;
                return nullptr;
            }
            // Both modes belong to the SDL texture, so they are set at creation and need no
            // repeating when the pixels change.
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
            e.width = w;
            e.height = h;
            e.owner = texture;
        }
        // Straight RGBA bytes to ARGB8888 words.
        const std::vector<uint8_t>& src = texture->Bytes();
        // Scratch space kept between uploads, so its memory is reused. The loop reads w * h * 4
        // bytes, which Bytes() must provide.
        convert_.resize(size_t(w) * h);
        for (size_t i = 0, n = convert_.size(); i < n; ++i) {
            const uint8_t* p = &src[i * 4];
            // Alpha is not multiplied in, as SDL_BLENDMODE_BLEND does that when drawing. Shifts
            // build the same word on either byte order: bytes 10 20 30 40 in hex become
            // 0x40102030.
            convert_[i] =
                (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        }
        SDL_UpdateTexture(e.texture, nullptr, convert_.data(), w * 4);
        e.version = texture->AppliedVersion();
        ++uploads;
        return e.texture;
    }

    // Frees the SDL textures of textures that are gone.
    void Sweep() {
        for (auto it = cache_.begin(); it != cache_.end();) {
            if (it->second.owner.expired()) {
                // Erasing an Entry does not free its SDL texture, so that is done first.
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = cache_.erase(it);
            } else {
                ++it;
            }
        }
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* white_ = nullptr;
    std::unordered_map<uint64_t, Entry> cache_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // The texture of the gathered triangles, borrowed from cache_ or white_.
    SDL_Texture* batch_ = nullptr;
    std::vector<uint32_t> convert_;
    int frames_ = 0;
    std::unique_ptr<RenderBackend> soft_;
    SDL_Texture* stream_ = nullptr;
    int streamW_ = 0, streamH_ = 0;
    RasterImage frame_;
};

}  // namespace

// Starts video, then the window, then the renderer; a failure undoes the earlier steps in reverse
// and returns null. On success the backend takes over all three, and its destructor undoes them.
std::unique_ptr<RenderBackend> CreateWindowBackend(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Renderer: cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the backend makes
    // its first one; "1" asks for linear filtering.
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
        // The fallback does not ask for vsync, whatever the options say.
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
