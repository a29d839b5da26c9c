#pragma once
// The renderer module: draws the loaded scenes through one of two back ends, a desktop
// window (SDL; GPU when there is one) or an offscreen frame drawn by a software rasterizer
// (no display, no SDL video), and captures frames.
//
// Draw order: layers sorted by sorting order, equal orders in hierarchy order. A layer is a
// root canvas, a nested canvas with overrideSorting, a SpriteRenderer, or a ParticleSystem
// outside canvases. Inside a canvas layer its graphics and particle systems draw in
// hierarchy order. Inactive objects and disabled components are not drawn; canvas groups
// tint canvas content. Graphic::CollectRaycastTargets() gives the same order for the
// pointer, without needing a renderer.
#include <memory>
#include <string>
#include <vector>

#include "stage/core/engine_module.h"
#include "stage/core/math.h"
#include "stage/render/assets.h"
#include "stage/render/texture.h"

namespace stage {

class Engine;
class RenderBackend;
class DrawList;
class ScreenshotWriter;

// Who draws a window's frames: SDL's renderer on the GPU, stage's own rasterizer (as
// offscreen) shown through SDL, or the first when there is a GPU and else the second.
enum class WindowRaster { Auto, Gpu, Cpu };

struct WindowOptions {
    std::string title = "Wandlight";
    int width = 1280;
    int height = 720;
    // The window cannot be made smaller than this (text would be unreadable).
    int minWidth = 640;
    int minHeight = 360;
    bool resizable = true;
    bool vsync = true;
    // Covers the screen (the desktop's own mode) instead of a window.
    bool fullscreen = false;
    // The window's class (X11) or app id (Wayland), for the desktop to match it with its
    // desktop entry; empty leaves SDL's.
    std::string className;
    // A PNG shown as the window's icon; empty or unreadable (logged) leaves none.
    std::string iconPath;
    WindowRaster raster = WindowRaster::Auto;
};

struct RenderStats {
    int layers = 0;
    int drawCalls = 0;
    int triangles = 0;
    int textureUploads = 0;
    int64_t redrawnPixels = 0;  // offscreen: pixels cleared and drawn by the last frame
};

class Renderer final : public EngineModule {
public:
    // Adds a renderer module drawing into a desktop window; null (logged) when no window
    // can be opened, also when SDL would only offer its offscreen or dummy video drivers
    // (no display) and SDL_VIDEODRIVER did not ask for them.
    static Renderer* CreateWindow(Engine& engine, const WindowOptions& options = {});
    // Adds a renderer module drawing into an offscreen surface of width x height pixels.
    static Renderer* CreateOffscreen(Engine& engine, int width, int height);
    // Adds a renderer module drawing through a back end of stage's own (render_backend.h);
    // null when `backend` is null.
    static Renderer* CreateWithBackend(Engine& engine, std::unique_ptr<RenderBackend> backend);
    // The renderer of the running engine; null when it has none.
    static Renderer* Get();

    ~Renderer() override;

    bool IsWindow() const;
    int Width() const;
    int Height() const;

    // Colour the frame is cleared to when there is no camera (a camera's background wins).
    void SetClearColor(const Color& c) { clearColor_ = c; }

    // Draws the current state now (outside the frame loop, e.g. in tests after changes).
    void RenderNow();
    // A window draws every frame. The offscreen renderer, which nobody watches, draws only
    // when a frame is read (screenshots, captures, pixel reads) unless this is switched on.
    void SetDrawEveryFrame(bool on) { everyFrame_ = on; }
    bool DrawsEveryFrame() const { return everyFrame_; }
    const RenderStats& Stats() const { return stats_; }
    // Threads that draw bands of an offscreen frame (1: the frame thread alone). The bits
    // drawn are the same for any count. Offscreen renderers start with one per core, up to 8.
    void SetRenderThreads(int threads);
    // Changes an offscreen frame's size (a window's size is the window's); false (logged)
    // when the size is not valid or the back end is a window.
    bool SetOutputSize(int width, int height);
    // An offscreen frame redraws only the rectangles where its draws differ from the last
    // frame's (draws changed, added, gone or reordered, texture pixels applied); the rest
    // keeps its pixels, which are the same bits. On by default; off redraws every pixel.
    void SetDirtyRects(bool on);
    bool DirtyRects() const;
    // What decode threads do after decoding art so that its first draw costs no more than
    // later ones (for Assets::Prefetch; scene loads use it on their own).
    Assets::DrawPreparation ArtPreparation() const;
    // Frames are drawn as they go (a window, every frame, or screenshots): scene loads then
    // decode their art ahead. Otherwise art decodes when a frame that shows it is read.
    bool DrawsFrames() const { return IsWindow() || everyFrame_ || !folder_.empty(); }

    // ---- Capture ----
    // The last frame as a PNG file; false (logged) when it cannot be written.
    bool SaveScreenshot(const std::string& path);
    // The last frame as a texture with readable pixels.
    std::shared_ptr<Texture> CaptureFrame();
    // The frame as it would be drawn now, leaving out canvases marked leftOutOfCaptures
    // (the screen keeps showing them; the next frame is drawn whole again). False (logged)
    // when the back end cannot read its pixels.
    bool CapturePicture(RasterImage& out);
    // One pixel of the last frame, (0, 0) at the bottom-left like screen points.
    Color32 ReadPixel(int x, int y);
    // Saves a screenshot every `intervalSeconds` of game time into `folder` (created when
    // missing), named <frame>_<scene>.png; an interval <= 0 saves none periodically.
    // Shutdown() saves a last one.
    void SetScreenshotFolder(const std::string& folder, float intervalSeconds);
    // Names of the screenshots saved so far (full paths). Periodic and labelled screenshots
    // are encoded and written on a thread of their own; this waits for those queued.
    const std::vector<std::string>& SavedScreenshots() const;
    // Saves the last frame into that folder as <frame>_<scene>_<label>.png, encoded and
    // written on the screenshot thread after those queued; false when no folder is set or
    // the frame cannot be read (a file that cannot be written is logged).
    bool SaveLabelledScreenshot(const std::string& label);
    // Saves the exit screenshot when a folder is set; call once before the engine ends.
    void Shutdown();

    // EngineModule
    ModulePhase Phase() const override { return ModulePhase::Render; }
    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;
    void OnSceneUnloaded() override;

private:
    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    void DrawFrame(bool forCapture = false);
    bool ReadFrame(RasterImage& out);
    bool NeedsDrawing() const;
    std::string ScreenshotPath() const;

    struct Scratch;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<DrawList> list_;
    std::unique_ptr<Scratch> scratch_;
    Color clearColor_{0, 0, 0, 1};
    RenderStats stats_;
    bool everyFrame_ = true;
    bool stale_ = true;   // frames passed since the last drawing
    bool drawn_ = false;  // a frame was drawn
    bool fresh_ = false;  // the window's back buffer still holds it (not presented yet)
    bool shutdown_ = false;
    std::string folder_;
    float interval_ = 0;
    double nextShot_ = 0;
    void CollectWritten() const;
    std::unique_ptr<ScreenshotWriter> writer_;
    mutable std::vector<std::string> saved_;
};

}  // namespace stage
