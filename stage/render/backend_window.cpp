// Desktop back end: an SDL window with an accelerated renderer. Textures are uploaded to SDL
// once per Apply() and drawn in batches with SDL_RenderGeometry. Without a GPU (SDL's
// software renderer, or OpenGL on a CPU driver) frames are drawn by the offscreen back end,
// which redraws only what changed, and shown as one streaming texture.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "stage/core/log.h"
#include "stage/render/render_backend.h"
#include "stage/render/renderer.h"
#include "stage/render/png_codec.h"
#include "stage/render/svg_raster.h"
#include "stage/render/window_flags.h"
#include "stage/render/texture.h"

namespace stage {
namespace {

// Submit() reinterprets RenderVertex arrays as SDL_Vertex without converting them. These checks
// stop the build if the size or the colour and texture coordinate offsets ever drift apart.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(RenderVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderVertex, u) == offsetof(SDL_Vertex, tex_coord));

// Works in one of two modes, fixed at construction. With soft_ set, drawing calls are forwarded to
// the offscreen back end and SDL only shows the result. Without it, geometry collects in vertices_
// and indices_ until Flush() hands it to SDL as one call.
class WindowBackend final : public RenderBackend {
public:
    // Takes ownership of the window, the renderer and one SDL video subsystem reference; the
    // destructor releases all three.
    WindowBackend(SDL_Window* window, SDL_Renderer* renderer, bool ownFrames)
        : window_(window), renderer_(renderer) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        // Stands in for a null texture in Upload(). Sampling white leaves vertex colours
        // unchanged, so untextured geometry goes through the same batching as the rest.
        white_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (white_) {
            uint32_t px = 0xffffffffu;
            SDL_UpdateTexture(white_, nullptr, &px, 4);
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        }
        // Two bands: an idle frame redraws little, and more threads would mostly wait.
        if (ownFrames) DrawOwnFrames(2);
    }
    // Draws each frame with stage's own rasterizer (only what changed) and shows it as one
    // texture: far cheaper than a renderer that draws every triangle on the CPU itself.
    void DrawOwnFrames(int threads) {
        int w = 0, h = 0;
        OutputSize(w, h);
        // The lower bound of 1 keeps the raster valid if the output size is reported as zero.
        soft_ = CreateOffscreenBackend(std::max(1, w), std::max(1, h));
        soft_->SetThreads(threads);
    }
    ~WindowBackend() override {
        // Textures belong to the renderer and are freed with it, so they must be destroyed first.
        // The renderer in turn goes before its window.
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
        // The renderer reports real pixels, which can exceed the window's size on a high-density
        // display. The window size is only the fallback.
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
        // With no current texture, the first Submit() of the frame sets the batch, and no handle
        // from an earlier frame is compared against.
        batch_ = nullptr;
        SDL_RenderSetClipRect(renderer_, nullptr);
        Color32 c = Color32::FromColor(clear);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
        // Runs on frames 120, 240 and so on. The batch was emptied above, so no pending geometry
        // can refer to a texture that Sweep() destroys.
        if (++frames_ % 120 == 0) Sweep();
    }

    void SetThreads(int threads) override {
        if (soft_) soft_->SetThreads(threads);
    }
    void SetDirtyRects(bool on) override {
        if (soft_) soft_->SetDirtyRects(on);
    }
    bool DirtyRects() const override { return soft_ && soft_->DirtyRects(); }
    void TrimTextures() override {
        if (soft_) soft_->TrimTextures();
    }
    Assets::DrawPreparation DecodePreparation() const override {
        return soft_ ? soft_->DecodePreparation() : Assets::DrawPreparation{};
    }
    bool HoldsReady(const Texture& texture) const override {
        return soft_ && soft_->HoldsReady(texture);
    }

    void SetClip(const PixelRect* clip) override {
        if (soft_) return soft_->SetClip(clip);
        // SDL applies the clip at the time of drawing, so geometry collected under the old clip
        // has to be sent before the clip changes.
        Flush();
        if (!clip) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            return;
        }
        SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
        SDL_RenderSetClipRect(renderer_, &r);
    }

    // Appends a mesh to the current batch, drawing the earlier batch first if the texture differs.
    // Submission order is therefore kept, and consecutive meshes with one texture share a draw
    // call. A mesh whose texture has no usable SDL copy is skipped.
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
        if (t != batch_) {
            Flush();
            batch_ = t;
        }
        // Indices arrive relative to their own mesh and are shifted to its place in the batch.
        // With 4 vertices already collected, a quad's 0,1,2,2,3,0 becomes 4,5,6,6,7,4.
        int base = int(vertices_.size());
        const auto* sv = reinterpret_cast<const SDL_Vertex*>(vertices);
        vertices_.insert(vertices_.end(), sv, sv + vertexCount);
        for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    }

    // Draws what has been collected and empties the arrays. It leaves batch_ alone, so later
    // meshes with the same texture simply start a new batch under it. Must run before anything
    // that changes or reads the render state: a clip, a texture switch, a pixel read or
    // presenting.
    void Flush() override {
        if (soft_) {
            soft_->Flush();
            redrawnPixels = soft_->redrawnPixels;
            return;
        }
        if (!indices_.empty()) {
            SDL_RenderGeometry(renderer_, batch_, vertices_.data(), int(vertices_.size()),
                               indices_.data(), int(indices_.size()));
            ++drawCalls;
            // Three indices make a triangle, so a quad with 6 indices counts as 2.
            triangles += int(indices_.size() / 3);
        }
        vertices_.clear();
        indices_.clear();
    }

    void Present() override {
        if (soft_) ShowSoftFrame();
        // The frame's last batch has had no texture or clip change to push it out, so it is sent
        // here.
        Flush();
        SDL_RenderPresent(renderer_);
    }

    // In SDL mode this must be called before Present(), because the back buffer's content is
    // undefined afterwards. On a failed read, out has already been resized and zeroed, so callers
    // must check the result.
    bool ReadPixels(RasterImage& out) override {
        if (soft_) return soft_->ReadPixels(out);
        Flush();
        int w = 0, h = 0;
        OutputSize(w, h);
        if (w <= 0 || h <= 0) return false;
        out.width = w;
        out.height = h;
        // Widening w first makes the whole product a size_t, so large frames do not overflow int.
        out.rgba.assign(size_t(w) * h * 4, 0);
        // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness, which is the
        // layout of out.rgba.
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
    // Brings the offscreen frame into stream_ and copies that over the whole window. The pixel
    // read and the upload are skipped when nothing was redrawn and the texture still has the
    // frame's size.
    void ShowSoftFrame() {
        int w = 0, h = 0;
        soft_->OutputSize(w, h);
        // A frame that redrew nothing is the texture as it is.
        bool same = stream_ && streamW_ == w && streamH_ == h && soft_->redrawnPixels == 0;
        if (!same && !soft_->ReadPixels(frame_)) return;
        if (same) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            // The copy is needed even for an unchanged frame, since SDL does not promise that the
            // back buffer survives presenting.
            SDL_RenderCopy(renderer_, stream_, nullptr, nullptr);
            return;
        }
        // An SDL texture cannot change size, so a resized frame needs a new one.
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

    // The SDL copy of one Texture, with the version and size it was made from so that Upload() can
    // tell when it is stale.
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        bool failed = false;
        // Weak, so the cache does not keep a texture alive; Sweep() finds dead entries by its
        // expiry.
        std::weak_ptr<Texture> owner;
    };

    // Returns the SDL texture to draw with, creating or refilling it if needed, or null when the
    // mesh should be skipped. The handle stays owned by the cache, or by white_ for a null
    // texture.
    SDL_Texture* Upload(const std::shared_ptr<Texture>& texture) {
        if (!texture) return white_;
        int w = texture->Width(), h = texture->Height();
        if (w <= 0 || h <= 0) return nullptr;
        Entry& e = cache_[texture->Id()];
        // The usual case: same version and same size, so no pixels are touched.
        if (e.texture && e.version == texture->AppliedVersion() && e.width == w && e.height == h)
            return e.texture;
        if (e.failed && e.width == w && e.height == h) return nullptr;
        // Only a size change needs a new SDL texture. New pixels at the same size are written into
        // the existing one below.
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
                // Set on failure too. An entry without an owner counts as expired, so Sweep()
                // would drop it and the failure would be logged again.
                e.owner = texture;
                return nullptr;
            }
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
            e.width = w;
            e.height = h;
            e.owner = texture;
        }
        // Straight RGBA bytes to ARGB8888 words.
        const std::vector<uint8_t>& src = texture->Bytes();
        // A member rather than a local, so its memory is reused from one upload to the next.
        convert_.resize(size_t(w) * h);
        for (size_t i = 0, n = convert_.size(); i < n; ++i) {
            const uint8_t* p = &src[i * 4];
            // The format is defined on the 32-bit word, with alpha in the top byte, so shifts are
            // right on any endianness. Bytes 11 22 33 ff in hex become 0xff112233.
            convert_[i] =
                (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        }
        SDL_UpdateTexture(e.texture, nullptr, convert_.data(), w * 4);
        // Recorded after the pixels are written, so the next Upload() of this version takes the
        // early return.
        e.version = texture->AppliedVersion();
        ++uploads;
        return e.texture;
    }

    // Frees the SDL textures of textures that are gone.
    void Sweep() {
        for (auto it = cache_.begin(); it != cache_.end();) {
            if (it->second.owner.expired()) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                // erase() returns the following entry, so the loop advances only in the other
                // branch.
                it = cache_.erase(it);
            } else {
                ++it;
            }
        }
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* white_ = nullptr;
    // Keyed by Texture::Id(). Owns the SDL textures in its entries.
    std::unordered_map<uint64_t, Entry> cache_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // Texture of the geometry now in vertices_ and indices_; borrowed from cache_ or white_, not
    // owned.
    SDL_Texture* batch_ = nullptr;
    std::vector<uint32_t> convert_;
    int frames_ = 0;
    std::unique_ptr<RenderBackend> soft_;
    SDL_Texture* stream_ = nullptr;
    int streamW_ = 0, streamH_ = 0;
    // The last frame read from soft_, kept so its buffer can be reused.
    RasterImage frame_;
};

// The window's icon from a PNG; a missing or broken file is logged and leaves none.
void SetIcon(SDL_Window* window, const std::string& path) {
    if (path.empty()) return;
    RasterImage icon;
    std::string error;
    if (!DecodePngFile(path, icon, error)) {
        Log::Warning("Renderer: no window icon from '" + path + "': " + error);
        return;
    }
    // The surface points into icon.rgba without copying, so icon must outlive it.
    // SDL_SetWindowIcon makes its own copy, so both can go when this function returns.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// Renderers that draw on the CPU: SDL's own software one, or OpenGL on a software driver.
bool DrawsOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // A renderer that cannot be queried is treated as a GPU one, as is one without a driver name
    // below.
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    // Comparing six characters also accepts the OpenGL ES renderers, whose names start the same
    // way.
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time, so there is no link dependency on OpenGL. It needs a current context,
    // which SDL's OpenGL renderer has made by now.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    // Searched as substrings, because drivers add versions and other details around these names.
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(name, soft)) return true;
    return false;
}

// SDL falls back to drivers that show nothing when there is no display; those are only
// taken when SDL_VIDEODRIVER names them.
bool ShowsNothing(const char* driver) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // An empty variable counts as unset.
    if (asked && *asked) return false;
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

// Returns null on failure, after logging the reason and undoing the steps already taken. On
// success the back end owns the window and renderer.
std::unique_ptr<RenderBackend> CreateWindowBackend(const WindowOptions& options) {
    if (!options.className.empty()) {
        // Read when the video subsystem starts; a value from the environment wins.
        setenv("SDL_VIDEO_X11_WMCLASS", options.className.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.className.c_str(), 0);
        SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Renderer: cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // The driver is known only once the subsystem has started, so this check cannot come earlier.
    if (const char* driver = SDL_GetCurrentVideoDriver(); ShowsNothing(driver)) {
        Log::Error(std::string("Renderer: no display to open a window on (SDL offers only its '") +
                   driver + "' video driver)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                   (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) |
                   PlatformWindowFlags();
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window) {
        Log::Error(std::string("Renderer: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The minimum is capped at the opening size: a minimum width of 800 for a window opened 640
    // wide becomes 640. Both limits must be positive for either to apply.
    if (options.minWidth > 0 && options.minHeight > 0)
        SDL_SetWindowMinimumSize(window, std::min(options.minWidth, options.width),
                                 std::min(options.minHeight, options.height));
    SetIcon(window, options.iconPath);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer =
        options.raster == WindowRaster::Cpu ? nullptr : SDL_CreateRenderer(window, -1, rflags);
    bool ownFrames = options.raster == WindowRaster::Cpu;
    if (renderer && options.raster == WindowRaster::Auto && DrawsOnTheCpu(renderer)) {
        // No GPU: stage draws, and SDL only shows the frame through the window system's
        // own buffer (a texture on the CPU driver would cost a full drawing again).
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        ownFrames = true;
    }
    // Reached when the CPU raster was asked for, when a CPU driver was just rejected, or when
    // creation failed. Only the last is worth a warning.
    if (!renderer) {
        if (!ownFrames)
            Log::Warning(std::string("Renderer: no accelerated renderer (") + SDL_GetError() +
                         "); using the software one");
        // Has to be set before the software renderer is created, so that SDL does not put its
        // frame buffer behind an accelerated texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        // Auto also switches to stage's rasterizer when accelerated creation failed. Other non-Cpu
        // settings keep SDL's software renderer.
        ownFrames = ownFrames || options.raster == WindowRaster::Auto;
    }
    if (!renderer) {
        Log::Error(std::string("Renderer: cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Log::Debug(std::string("Renderer: window drawn by ") +
               (ownFrames ? "stage's rasterizer" : "SDL's renderer"));
    return std::make_unique<WindowBackend>(window, renderer, ownFrames);
}

}  // namespace stage
